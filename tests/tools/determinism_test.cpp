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

constexpr int kLevels = 14;
constexpr int kSteps = 2000;
constexpr int kEvery = 250;
constexpr int kCheckpoints = kSteps / kEvery;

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
constexpr TLevelHashes kRecorded[kLevels] = {
    {{0x4cab169283b56370, 0x4b1cfa33b38b2028, 0xbb48085b24ba6939, 0xd0e626394f4f8247,
      0x4b3f9ee7deaf85b7, 0x769f959d60731667, 0xee46cef59af3b35c, 0xee46cef59af3b35c},
     {0xa0f12664aed4f670, 0x28a2a6856c08384d, 0x80bb28138d1c35dd, 0x4c82ff6d72810051,
      0x091b967f642b17cc, 0x2f04bb84a95c1b8a, 0x330f036aedad7f10, 0x330f036aedad7f10}},
    {{0xf26328f4b2e75335, 0xfb5050440642f268, 0xafe995fde8e18b39, 0xbbbf9aa4ea06727e,
      0xc7252ce3ba27c73d, 0x319e4f21e98717dc, 0x502d954374d4b159, 0x8af5d2911d11bf83},
     {0x4f12eea3136ce3d4, 0xe1c340f7572b52c8, 0xf9cdd59b9b9eecb8, 0x4846740887e615a7,
      0x17d128827f105094, 0x31c5608ad010131e, 0xb85208e9239ef9fa, 0x4317b3376b78c20d}},
    {{0xbab190bd862c5f56, 0xd5b446408d840bba, 0x435704fa05451864, 0x0cffb2ee2a88428a,
      0xe84bbf4f3197fcdd, 0x8a5f56bf90489484, 0x34f432ab3161f6e3, 0x6e610698c6acb9ba},
     {0x34aa8bfbe2ed2a40, 0xcb0cf85a66df447e, 0x5a1f44293bcfcd81, 0x446d28ac4fe3001e,
      0x8b0c6cf7317354a7, 0x1ae2bc045580427d, 0x52563ab31c60cd51, 0x5d9a5cedeee9f89b}},
    {{0x049415fa3571eb3d, 0x539871bc77dcc7e6, 0x153c562d748f3609, 0xed87593e4b66d7df,
      0xa4badb5827202198, 0x6b82d3d11086b76a, 0xf2d8ae2d17f6457c, 0x74550beb89707d44},
     {0xba90f0cdd9567fea, 0x62f88523c8af2383, 0x0d224b00f3dbb819, 0x3c7e58f7049faef6,
      0xb0e61c71c6b6e71d, 0xf67830698907990b, 0x0ee56857cc8fe091, 0xfa3262a6db90f7f9}},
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
    {{0x96e1c91d31eede15, 0xd4e376067cc5f30a, 0x96d78859791f9f83, 0x0952f7a0aadfa391,
      0xf8ca55802b62b1e5, 0x9417dd657939c1a9, 0xf20a6557e872bf3f, 0xf00bb0af7ebaa3d6},
     {0xa0f12664aed4f670, 0x77ebc26119ad3d3c, 0x84eb150fef07356e, 0x718b79ceae36f6b9,
      0x676aae9dcbe7c578, 0xc65b9d647aaceded, 0x1cb481d1be6c78e3, 0xb2613db46e1756ec}},
    {{0xed843db819966555, 0x5fa1672d7ea826e3, 0x2cf8c2e482eb552a, 0x0b7f4bb7d41b1ece,
      0x36de49d91336c676, 0x42d936917ea8894d, 0x5ab5bb0639fa2b62, 0x220ff63c865db008},
     {0xa0f12664aed4f670, 0x4d5a90a826ab4d5b, 0x32be0800b4e8557c, 0xfafd9720e38d4a2a,
      0x8a5e9e001d1af249, 0xf986545743203836, 0x6c546ecac8c7bc7d, 0x755cf29b213ebb36}},
    {{0x5f2580d3d6e8439c, 0x0871538cd0e445dc, 0x40e1edd4ccb61ba5, 0x0649fd34e15493ff,
      0xdf792c555ad1ea02, 0x108e0afeb5fc9643, 0x7edc30fc93c10bbe, 0x7f5c94864b1bde67},
     {0xa0f12664aed4f670, 0x77ebc26119ad3d3c, 0x17953f2e267244f9, 0x27ff741fd2618882,
      0xb1d0fd9177eea286, 0xd88995fba200a213, 0x9e250bc152247849, 0xfde467fe1dd9f2c8}},
    {{0xc6c23a9520af727c, 0xf07a09171ad5e633, 0xce6ecfecc6ceb6f9, 0xf4075759cffd4fd9,
      0x99db5752498cd83f, 0x369ff3de3fb83c16, 0x9aa70dabe1d1e68a, 0x7c87495dc8f6261a},
     {0xdb77c3fc6946659b, 0x1b7d9d8a681fe581, 0xee3729e51ec8165d, 0xeb2c1adb900b53bc,
      0xd66c212ea4c4dee2, 0xfab349d41536a9f7, 0x8bdb3c65c925b4a5, 0xedaeb837ab1f781c}},
    {{0xa1a947dbd83723d0, 0xd5986b1e50080f7a, 0x5aa6725184be73f4, 0x63757dc061756e44,
      0x7bf66d643cc428d7, 0xe57741eb63501e8c, 0x7538eb8de94b99b1, 0x1b69f89889683c07},
     {0xdb77c3fc6946659b, 0xf003aa9bd8f189e8, 0xe3ec2fa829b6dade, 0xb82c9110335fc2ce,
      0xf0c4d25a288f1f5c, 0xd2cd5d9983d14450, 0x75f0ac3d20a2dada, 0xec8e2e2114e4efbc}},
    {{0x27b6dd555efa2200, 0xe838c2ff7946ff90, 0x9d9296fb8a482c25, 0x5f1d3f81770aa6c3,
      0x240343d8f89ccdcd, 0x044c088cb2368883, 0x41e13431fd64dee7, 0x799d6161e3a3a595},
     {0xa0f12664aed4f670, 0xee7f13f173fdeea1, 0x6464ecd284fdc17d, 0x0240fdc6c8ad41be,
      0xa04fc327a75e5e4d, 0x1110391d013aea5e, 0x9826e3e2dffae7b6, 0xd71fbcc95e583910}},
    {{0xc1e8e38f0a8196d9, 0xa07db261025556e8, 0x7cc91edc49637acc, 0x0afb56f33a0c01e5,
      0xb9dd6946d7032b8a, 0xa218445c4bd9f569, 0x79a6cb0f11757e48, 0x4c235f546cf10560},
     {0xdb77c3fc6946659b, 0x1b7d9d8a681fe581, 0x3cdf71ab3341f57e, 0xcee529fd5c22a9f1,
      0x236ee2755c414a63, 0x2805c5d3b387559d, 0x50bf18777f167fa6, 0x145201ce1e4f7681}},
};

uint64_t Fnv1a(const void* data, size_t size, uint64_t hash = 14695981039346656037ull) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t k = 0; k < size; ++k) hash = (hash ^ bytes[k]) * 1099511628211ull;
  return hash;
}

uint64_t HashSounds(const std::vector<std::string>& sounds) {
  uint64_t hash = Fnv1a(nullptr, 0);
  for (const std::string& name : sounds) hash = Fnv1a(name.c_str(), name.size() + 1, hash);
  return hash;
}

namespace VK {
constexpr int Shift = 16, Ctrl = 17, Space = 32, Left = 37, Up = 38, Right = 39, Down = 40;
}

// The keys held at a step: the creature runs a loop of the four directions, jumps, puts the
// tongue out and now and then fires its hero's ability.
void HoldKeys(THeadlessHost& host, int step) {
  const int t = step % 240;
  host.SetKey(VK::Up, t < 70);
  host.SetKey(VK::Right, t >= 50 && t < 130);
  host.SetKey(VK::Down, t >= 120 && t < 190);
  host.SetKey(VK::Left, t >= 180 || t < 10);
  host.SetKey(VK::Space, step % 90 < 3);
  host.SetKey(VK::Ctrl, step % 70 >= 40 && step % 70 < 55);
  host.SetKey(VK::Shift, step % 400 >= 200 && step % 400 < 204);
}

// Plays the game the host holds, hashing it every kEvery steps.
TLevelHashes Play(THeadlessHost& host) {
  TLevelHashes hashes{};
  for (int step = 0; step < kSteps; ++step) {
    HoldKeys(host, step);
    host.Steps(1);
    if ((step + 1) % kEvery == 0) {
      const int k = (step + 1) / kEvery - 1;
      hashes.World[k] = Fnv1a(host.Form().World.get(), sizeof(TWorld));
      hashes.Sounds[k] = HashSounds(host.Sounds);
    }
  }
  return hashes;
}

TLevelHashes PlayLevel(int level) {
  THeadlessHost host(20260 + level);
  UseSampleData(host);
  Tvform& f = host.Form();
  f.Scores.BestLevel = kLevels;
  f.ChosenLevel = level;
  f.World->Hero = 1 + level % 7;
  f.World->Difficulty = 0; // easy: the most lives, so most levels play all 2,000 steps
  StartChosenLevel(f);
  return Play(host);
}

// A flat dry board with scattered fir trees, rain, and the creature amid 126 enemies of every
// kind two cells apart, so that they bump into each other, shoot and get eaten.
TLevelHashes PlayCrowd() {
  THeadlessHost host(4242);
  TWorld& w = host.World();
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
  w.Cell(64, 64).Decor = 0;
  SpawnUnit(w, 1, {64, 64}, 0);
  w.Bodies[kPlayerUnit].Lives = 9;
  w.Bodies[kPlayerUnit].SegmentCount = 25;
  w.Bodies[kPlayerUnit].TimeLeft = 100000;
  int kind = 2;
  for (int x = 50; x < 80 && w.UnitCount < kMaxUnits; x += 2)
    for (int z = 50; z < 80 && w.UnitCount < kMaxUnits; z += 2) {
      if (w.Cell(x, z).Decor != 0 || (x == 64 && z == 64)) continue;
      SpawnUnit(w, kind, {x, z}, kind == 4 || kind == 5 ? 0 : 1 + (x + z) % 3);
      kind = kind == 14 ? 2 : kind + 1;
    }
  return Play(host);
}

void PrintRow(const char* open, const uint64_t (&column)[kCheckpoints], const char* close) {
  std::printf("%s", open);
  for (int k = 0; k < kCheckpoints; ++k)
    std::printf("0x%016" PRIx64 "%s", column[k], k + 1 < kCheckpoints ? ", " : "");
  std::printf("%s", close);
}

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
  for (int k = 0; k < kCheckpoints; ++k) {
    if (got.World[k] == want.World[k] && got.Sounds[k] == want.Sounds[k]) continue;
    ADD_FAILURE() << game << " differs after " << (k + 1) * kEvery << " steps ("
                  << (got.World[k] != want.World[k] ? "world record" : "sound log") << ")";
    return;
  }
}

bool Recording() {
  return std::getenv("VORLIX_RECORD_HASHES") != nullptr;
}

TEST(Determinism, EverySampleLevelPlaysTheRecordedGame) {
  if (!std::filesystem::exists(GamePath("gdata\\levels\\level1.vun")))
    GTEST_SKIP() << "no sample data";
  TLevelHashes played[kLevels];
  for (int level = 1; level <= kLevels; ++level) played[level - 1] = PlayLevel(level);
  if (Recording()) {
    PrintTable("kRecorded", played, kLevels);
    GTEST_SKIP() << "hashes printed, not compared";
  }
  for (int level = 1; level <= kLevels; ++level)
    ExpectRecorded("level " + std::to_string(level), played[level - 1], kRecorded[level - 1]);
}

TEST(Determinism, ACrowdedBoardPlaysTheRecordedGame) {
  const TLevelHashes played = PlayCrowd();
  if (Recording()) {
    PrintTable("kCrowdRecorded", &played, 1);
    GTEST_SKIP() << "hashes printed, not compared";
  }
  ExpectRecorded("the crowded board", played, kCrowdRecorded[0]);
}

} // namespace
