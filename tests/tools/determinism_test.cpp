// The same seed and the same keys give the same game: every generated level, and a crowded board
// of 127 units built here, is played for 2,000 steps with one scripted key sequence, and the
// whole world record and the sound log are hashed every 250 steps. An optimisation must leave
// the tables untouched; a deliberate change of a rule or of the sample levels records them again
// with
//
//   VORLIX_RECORD_HASHES=1 build/tests/tests_tools --gtest_filter='Determinism.*'
//
// which prints the new tables (to paste over kRecorded and kCrowdRecorded) instead of comparing.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/form.h"
#include "game/levels.h"
#include "game/random.h"
#include "game/world.h"
#include "game/world_lists.h"
#include "gdata_support.h"
#include "support/host.h"

namespace {

// Levels count from 1 and table rows from 0, so level n is compared with row n - 1.
constexpr int kLevels = 14;
constexpr int kSteps = 2000;
// Must divide kSteps evenly, or the steps after the last checkpoint would go unchecked. With 2,000
// and 250 there are 8 checkpoints, and changing either number calls for new tables.
constexpr int kEvery = 250;
constexpr int kCheckpoints = kSteps / kEvery;

// Entry k of both columns is taken after (k + 1) * kEvery steps. The sound column covers the log
// from the start of the game, not just the last stretch.
struct TLevelHashes {
  uint64_t World[kCheckpoints];
  uint64_t Sounds[kCheckpoints];
};

// Recorded from the rules and sample levels as they stand; see the top of the file.
constexpr TLevelHashes kCrowdRecorded[1] = {
    {{0x403bf766408851cc, 0xeccfac6103afd830, 0x710ef28fef274f99, 0x609a234d5dc32bb4,
      0x17aefcb077e70e86, 0xc502aac32ac0c9f0, 0xe0fb852cfa151c15, 0xa6dd9a7ea4feba33},
     {0xe1697c5cdb9ff9af, 0x5bedf9aff4bfc312, 0x5da9ccb7ade88b99, 0xb6b4547c4b4e034b,
      0xa93624825bdbfc93, 0x15d5977c9af651ea, 0x5176edf7353182e7, 0x8d2dab7155cb95ff}},
};
// Equal sound hashes in different rows are no mistake: the log holds names only, without time or
// place, so two levels that have played the same names in the same order agree.
constexpr TLevelHashes kRecorded[kLevels] = {
    {{0x65c9bc9ce922159d, 0x83a76bedde24928d, 0x1a55ae07238b8c68, 0xda9c4b41a54d50db,
      0xb292be0e8268bbd7, 0xc17b4ec3d52a1e4a, 0x779b33cff47f12a2, 0xfd4bd5e3df09ee3d},
     {0xa0f12664aed4f670, 0xd6a57d80e1bad5b4, 0x97dd223c942ceb66, 0x40656f25fddb5469,
      0x48b5d864802b6b7e, 0xda788652c074b456, 0xb0124768a6aa4ad8, 0x7d3e44b248140f81}},
    {{0xf26328f4b2e75335, 0xfb5050440642f268, 0xafe995fde8e18b39, 0xbbbf9aa4ea06727e,
      0xc7252ce3ba27c73d, 0x319e4f21e98717dc, 0x502d954374d4b159, 0x8af5d2911d11bf83},
     {0x4f12eea3136ce3d4, 0xe1c340f7572b52c8, 0xf9cdd59b9b9eecb8, 0x4846740887e615a7,
      0x17d128827f105094, 0x31c5608ad010131e, 0xb85208e9239ef9fa, 0x4317b3376b78c20d}},
    {{0xbab190bd862c5f56, 0xd5b446408d840bba, 0x435704fa05451864, 0x0cffb2ee2a88428a,
      0xe84bbf4f3197fcdd, 0x8a5f56bf90489484, 0x34f432ab3161f6e3, 0x6e610698c6acb9ba},
     {0x34aa8bfbe2ed2a40, 0xcb0cf85a66df447e, 0x5a1f44293bcfcd81, 0x446d28ac4fe3001e,
      0x8b0c6cf7317354a7, 0x1ae2bc045580427d, 0x52563ab31c60cd51, 0x5d9a5cedeee9f89b}},
    {{0xbc1ebb105ead8535, 0x3a61b27cf0891648, 0x69a5ad809bafae2c, 0xbe0cc4fd2cad9d89,
      0xa0ee02a9de6a9a02, 0xb5a98260db4b14a3, 0xed249c706b657cbd, 0x7fd5c1afbb7e08e2},
     {0xba90f0cdd9567fea, 0x62f88523c8af2383, 0x0d224b00f3dbb819, 0xb049dea2ac191d10,
      0xa574d870106858b7, 0x5046c1faf1f1c0f1, 0xde7943deb643027f, 0x199bc4266b418b15}},
    {{0x45d21cb4bb5ca5cf, 0x310dcf54016455aa, 0x87257af21f46dfe6, 0xa1b0f9c26659f8b2,
      0x4c341a6841c0c78e, 0x0274dc0bfd630fa2, 0x55249efe7acf4903, 0xa63f3433b7a9b04c},
     {0xdb77c3fc6946659b, 0xd9ae5dfa73ce5b03, 0x7f5a0098bbcd0c1b, 0x58c44baf6dd776d8,
      0x86bb53941da5deff, 0x999ad6ae248b6a40, 0xcbfa5b1d1b83d85a, 0xe94cf540dd846a46}},
    {{0xaf6126972c39f887, 0xcad6da78afc69c5c, 0x59a3a9ab900addea, 0xe64d4412de2d3262,
      0xde32239b79b235ac, 0xf069b127b13d3d18, 0x956b192ba48371c1, 0xef24b58dcc848c00},
     {0xdb77c3fc6946659b, 0xd9ae5dfa73ce5b03, 0xc5ac5d5334f6fb96, 0xc63c64a3e7b47f99,
      0x808befae4834bd2e, 0x6cb2f88aad91190b, 0xe5aee9878d906091, 0x20396e7b0cde17ba}},
    {{0x5d4843d0694c6795, 0x4a37299c5e7d1c7d, 0x6d04650043dd0776, 0x0e70fecf1641ea67,
      0xffb133fd13b89385, 0x878ca9717c919974, 0x5489e4da9e566736, 0xddb43012861f6dde},
     {0xdb77c3fc6946659b, 0x1b7d9d8a681fe581, 0x3cdf71ab3341f57e, 0xb79c1c0f8f0c2eff,
      0x5dbad14ad095b865, 0xcc4a3753512f85a5, 0xe8c8b2d0d71c9b9e, 0x5cdc5b2938bbc8a9}},
    {{0x832dcc6cb8661fea, 0xc950285483e3c012, 0x5751cfdca200a424, 0x467f9b6ce7e18ac0,
      0x95307aa4c10b46f1, 0x9028bfd6888c4f53, 0x0f71bc49e6d4a8bf, 0x9917fb0fd3d3ef15},
     {0xa0f12664aed4f670, 0x77ebc26119ad3d3c, 0x84eb150fef07356e, 0x718b79ceae36f6b9,
      0xcbb48d3ff9e53dce, 0x456e9a077120e8ab, 0x1140b5a131dbdfb1, 0x0e9786c2f2dc3395}},
    {{0xed843db819966555, 0x5fa1672d7ea826e3, 0x2cf8c2e482eb552a, 0x0b7f4bb7d41b1ece,
      0x36de49d91336c676, 0x42d936917ea8894d, 0x5ab5bb0639fa2b62, 0x220ff63c865db008},
     {0xa0f12664aed4f670, 0x4d5a90a826ab4d5b, 0x32be0800b4e8557c, 0xfafd9720e38d4a2a,
      0x8a5e9e001d1af249, 0xf986545743203836, 0x6c546ecac8c7bc7d, 0x755cf29b213ebb36}},
    {{0x7d2bd2bcf87236c1, 0x2f104f20d392341c, 0x04825d235cd3753d, 0x9bb65ab49e46f0c3,
      0x6e6b02c5204acd11, 0x578a64d86ceb521f, 0x5bb4ecccf8aea145, 0x31c1e88f9ed3ae3e},
     {0xa0f12664aed4f670, 0x77ebc26119ad3d3c, 0x17953f2e267244f9, 0x27ff741fd2618882,
      0xb1d0fd9177eea286, 0xd88995fba200a213, 0x9e250bc152247849, 0xfde467fe1dd9f2c8}},
    {{0xc6c23a9520af727c, 0xf07a09171ad5e633, 0xce6ecfecc6ceb6f9, 0xf4075759cffd4fd9,
      0x99db5752498cd83f, 0x369ff3de3fb83c16, 0x9aa70dabe1d1e68a, 0x7c87495dc8f6261a},
     {0xdb77c3fc6946659b, 0x1b7d9d8a681fe581, 0xee3729e51ec8165d, 0xeb2c1adb900b53bc,
      0xd66c212ea4c4dee2, 0xfab349d41536a9f7, 0x8bdb3c65c925b4a5, 0xedaeb837ab1f781c}},
    {{0x1687ef9c37fc7691, 0x32e7c8eb9f142299, 0x0c459fdd728c9b38, 0x8d188c33e8c62397,
      0x0469d77663554abe, 0xa55a00173ad8e1cf, 0x2c33d8b5c8a0be50, 0x1d05bee4eebd0766},
     {0x832bd2ea1dc4b71d, 0xcde6f6b846f1866e, 0x18ad46aade52fd4d, 0x9ebcf04ae7f3615e,
      0x687bd2a29a61722c, 0xd9bf6c254aaadaa0, 0x483ffa8c1d6619ea, 0x9f5c84d03316810d}},
    {{0x4826952535a26f23, 0x162758bd93a8e0b7, 0xc735edd74a8aac43, 0x5db10cc4c6b28631,
      0x25e9fb992e84c470, 0x97959951e5d52a00, 0xdc578864f1952eca, 0x255907cf9729a5b0},
     {0xa0f12664aed4f670, 0xee7f13f173fdeea1, 0x6464ecd284fdc17d, 0x0240fdc6c8ad41be,
      0xa04fc327a75e5e4d, 0x1110391d013aea5e, 0xa037241f9f34e590, 0x877e79e35d2d58bd}},
    {{0xc1e8e38f0a8196d9, 0xa07db261025556e8, 0x7cc91edc49637acc, 0x0afb56f33a0c01e5,
      0xb9dd6946d7032b8a, 0xa218445c4bd9f569, 0x79a6cb0f11757e48, 0x4c235f546cf10560},
     {0xdb77c3fc6946659b, 0x1b7d9d8a681fe581, 0x3cdf71ab3341f57e, 0xcee529fd5c22a9f1,
      0x236ee2755c414a63, 0x2805c5d3b387559d, 0x50bf18777f167fa6, 0x145201ce1e4f7681}},
};

// 64-bit FNV-1a, with its standard start value as the default. Passing an earlier result as hash
// continues over further data, and the unsigned multiplication wraps by design. A size of 0 reads
// nothing and returns hash unchanged, so a null pointer is allowed then.
uint64_t Fnv1a(const void* data, size_t size, uint64_t hash = 14695981039346656037ull) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t k = 0; k < size; ++k) hash = (hash ^ bytes[k]) * 1099511628211ull;
  return hash;
}

uint64_t HashSounds(const std::vector<std::string>& sounds) {
  uint64_t hash = Fnv1a(nullptr, 0);
  // The terminating zero is hashed too, so the names "ab", "c" and "a", "bc" give different
  // results.
  for (const std::string& name : sounds) hash = Fnv1a(name.c_str(), name.size() + 1, hash);
  return hash;
}

namespace VK {
// These are the Windows virtual key codes, which SetKey uses as indexes into the key table.
constexpr int Shift = 16, Ctrl = 17, Space = 32, Left = 37, Up = 38, Right = 39, Down = 40;
}

// The keys held at a step: the creature runs a loop of the four directions, jumps, puts the
// tongue out and now and then fires its hero's ability.
void HoldKeys(THeadlessHost& host, int step) {
  // One loop takes 240 steps. Neighbouring directions overlap for 10 or 20 steps, which holds two
  // keys at once: Up and Right at 50 to 69, Right and Down at 120 to 129, Down and Left at 180 to
  // 189, Left and Up at 0 to 9.
  const int t = step % 240;
  host.SetKey(VK::Up, t < 70);
  host.SetKey(VK::Right, t >= 50 && t < 130);
  host.SetKey(VK::Down, t >= 120 && t < 190);
  host.SetKey(VK::Left, t >= 180 || t < 10);
  host.SetKey(VK::Space, step % 90 < 3);
  host.SetKey(VK::Ctrl, step % 70 >= 40 && step % 70 < 55);
  // Held for 4 steps from 200, 600, 1000, 1400 and 1800. The periods 240, 90, 70 and 400 first
  // line up again after 25,200 steps, so the combined script does not repeat within a game.
  host.SetKey(VK::Shift, step % 400 >= 200 && step % 400 < 204);
}

// Plays the game the host holds, hashing it every kEvery steps.
TLevelHashes Play(THeadlessHost& host) {
  TLevelHashes hashes{};
  for (int step = 0; step < kSteps; ++step) {
    // The keys must be set before the step, because the step polls them.
    HoldKeys(host, step);
    host.Steps(1);
    if ((step + 1) % kEvery == 0) {
      // Step 249 completes the first 250 steps and gives k = 0; step 1999 gives k = 7.
      const int k = (step + 1) / kEvery - 1;
      // Hashes the raw bytes of the record, so the order, size and padding of its fields count as
      // well as their values. A layout change alone alters the hashes, and a pointer stored in the
      // record would make them differ from run to run.
      hashes.World[k] = Fnv1a(host.Form().World.get(), sizeof(TWorld));
      hashes.Sounds[k] = HashSounds(host.Sounds);
    }
  }
  return hashes;
}

TLevelHashes PlayLevel(int level) {
  // Each level has its own seed, 20261 for level 1 up to 20274 for level 14. Changing the base
  // number invalidates every row.
  THeadlessHost host(20260 + level);
  UseSampleData(host);
  Tvform& f = host.Form();
  f.Scores.BestLevel = kLevels;
  f.ChosenLevel = level;
  // Spreads the heroes 1 to 7 over the levels, each used twice: level 1 gets 2, level 6 gets 7,
  // and levels 7 and 14 get 1.
  f.World->Hero = 1 + level % 7;
  f.World->Difficulty = 0; // easy: the most lives, so most levels play all 2,000 steps
  StartChosenLevel(f);
  return Play(host);
}

// A flat dry board with scattered fir trees, rain, and the creature amid 126 enemies of every
// kind two cells apart, so that they bump into each other, shoot and get eaten.
TLevelHashes PlayCrowd() {
  // This game builds its whole board in code and takes nothing from the sample data, so new sample
  // levels leave its hashes alone.
  THeadlessHost host(4242);
  TWorld& w = host.World();
  // One cell in ten gets a tree, and the pattern shifts by three from one x to the next: z = 0,
  // 10, 20 for x = 0, then z = 3, 13, 23 for x = 1.
  for (int x = 0; x < kBoardSize; ++x)
    for (int z = 0; z < kBoardSize; ++z) w.Cell(x, z) = {4, (x * 7 + z) % 10 == 0 ? 1 : 0, 1, 0};
  TLevelParams& p = w.Params();
  p.Friction = 0.9f;
  p.Gravity = 1;
  p.WorldNumber = 1;
  p.Rain = 1;
  p.StartX = p.StartZ = 64;
  p.DayColor = w.SkyColor = {1, 1, 1, 1};
  w.Floor = -200;
  w.GameState = TGameState::Game;
  w.Hero = 3;
  w.RespawnX = w.RespawnZ = 64;
  // The formula already leaves this cell bare, as 64 * 7 + 64 = 512 is no multiple of ten. The
  // line keeps the start free if the pattern changes.
  w.Cell(64, 64).Decor = 0;
  // The creature is spawned before the enemies and its fields are filled in afterwards through
  // kPlayerUnit. The spawn order is part of the recorded game, so moving this call changes the
  // hashes.
  SpawnUnit(w, 1, {64, 64}, 0);
  w.Bodies[kPlayerUnit].Lives = 9;
  w.Bodies[kPlayerUnit].SegmentCount = 25;
  w.Bodies[kPlayerUnit].TimeLeft = 100000;
  int kind = 2;
  // The even cells from 50 to 78 make a 15 x 15 grid of 225. Without the 45 trees and the
  // creature's own cell 179 remain, enough for the 126 enemies, so the unit limit ends the loops
  // and not the edge of the grid.
  for (int x = 50; x < 80 && w.UnitCount < kMaxUnits; x += 2)
    for (int z = 50; z < 80 && w.UnitCount < kMaxUnits; z += 2) {
      // Cell (50, 50) is skipped, since 350 + 50 is a multiple of ten. The first enemy therefore
      // stands at (50, 52), with kind 2 and a last argument of 1 + 102 % 3 = 1.
      if (w.Cell(x, z).Decor != 0 || (x == 64 && z == 64)) continue;
      SpawnUnit(w, kind, {x, z}, kind == 4 || kind == 5 ? 0 : 1 + (x + z) % 3);
      // Moves on only after a spawn, so skipped cells leave no gap in the cycle of 13 kinds. 126
      // enemies make nine full rounds and nine more, so every kind from 2 to 14 appears at least
      // nine times.
      kind = kind == 14 ? 2 : kind + 1;
    }
  return Play(host);
}

// Taking the array by reference fixes its length at compile time. PRIx64 picks the right format
// whichever integer type uint64_t is on the platform.
void PrintRow(const char* open, const uint64_t (&column)[kCheckpoints], const char* close) {
  std::printf("%s", open);
  for (int k = 0; k < kCheckpoints; ++k)
    std::printf("0x%016" PRIx64 "%s", column[k], k + 1 < kCheckpoints ? ", " : "");
  std::printf("%s", close);
}

// The output compiles as it stands: the first row string opens the struct and its World array, the
// second closes Sounds and the struct.
void PrintTable(const char* name, const TLevelHashes* table, int rows) {
  std::printf("constexpr TLevelHashes %s[%d] = {\n", name, rows);
  for (int r = 0; r < rows; ++r) {
    PrintRow("    {{", table[r].World, "},\n");
    PrintRow("     {", table[r].Sounds, "}},\n");
  }
  std::printf("};\n");
}

// The first checkpoint at which a game leaves the recorded one.
void ExpectRecorded(const std::string& game, const TLevelHashes& got, const TLevelHashes& want) {
  // Stops at the first difference, since later checkpoints build on a game that has already
  // diverged. A difference at k = 2 is reported as after 750 steps, and when both columns differ
  // the world record is the one named.
  for (int k = 0; k < kCheckpoints; ++k) {
    if (got.World[k] == want.World[k] && got.Sounds[k] == want.Sounds[k]) continue;
    ADD_FAILURE() << game << " differs after " << (k + 1) * kEvery << " steps ("
                  << (got.World[k] != want.World[k] ? "world record" : "sound log") << ")";
    return;
  }
}

bool Recording() {
  // Only the presence of the variable counts, so an empty value or 0 also turns recording on.
  return std::getenv("VORLIX_RECORD_HASHES") != nullptr;
}

TEST(Determinism, EverySampleLevelPlaysTheRecordedGame) {
  if (!std::filesystem::exists(GamePath("gdata\\levels\\level1.vun")))
    GTEST_SKIP() << "no sample data";
  TLevelHashes played[kLevels];
  // All levels are played before anything is printed or compared, so a recording run prints the
  // complete table. In a comparing run each level that differs adds one failure of its own, and
  // the others are still checked.
  for (int level = 1; level <= kLevels; ++level) played[level - 1] = PlayLevel(level);
  if (Recording()) {
    PrintTable("kRecorded", played, kLevels);
    // Ends the test as skipped, so that a recording run does not read as a passed comparison.
    GTEST_SKIP() << "hashes printed, not compared";
  }
  for (int level = 1; level <= kLevels; ++level)
    ExpectRecorded("level " + std::to_string(level), played[level - 1], kRecorded[level - 1]);
}

TEST(Determinism, ACrowdedBoardPlaysTheRecordedGame) {
  const TLevelHashes played = PlayCrowd();
  if (Recording()) {
    // A single result is passed as a table of one row, which matches the array form of
    // kCrowdRecorded.
    PrintTable("kCrowdRecorded", &played, 1);
    GTEST_SKIP() << "hashes printed, not compared";
  }
  ExpectRecorded("the crowded board", played, kCrowdRecorded[0]);
}

} // namespace
