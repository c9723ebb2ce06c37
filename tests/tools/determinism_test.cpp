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
    {{0xf433ecab310ce2f7, 0x22d9a75e26f1d110, 0x6f82b6315aa48f5f, 0xf9b933bf316317bf,
      0x2015f649c2204c12, 0xd1be6b95fd4a4603, 0x225d6c00a5ab8c14, 0x225d6c00a5ab8c14},
     {0xa0f12664aed4f670, 0x28a2a6856c08384d, 0x80bb28138d1c35dd, 0x4c82ff6d72810051,
      0x091b967f642b17cc, 0x2f04bb84a95c1b8a, 0x330f036aedad7f10, 0x330f036aedad7f10}},
    {{0x9f9e6b5ed0121c10, 0x0e729b5acd8ac2a0, 0xadd9853c993dade4, 0xbf44880f09a303d6,
      0x9fc3fee901e9caa1, 0x4311261197ba28ad, 0x48a76ff57b857289, 0x1e67873b4e4daeb5},
     {0x4f12eea3136ce3d4, 0xe1c340f7572b52c8, 0xf9cdd59b9b9eecb8, 0x4846740887e615a7,
      0x17d128827f105094, 0x31c5608ad010131e, 0xb85208e9239ef9fa, 0x4317b3376b78c20d}},
    {{0xa2a33ef1b167ddff, 0xe188a4251e19572d, 0xb967592177e2f98c, 0xccf64a91aec18535,
      0xec2f318b29869183, 0xe28a32e43c171617, 0x858ab8eaafe032b6, 0x6dbcf924b385b78e},
     {0x34aa8bfbe2ed2a40, 0xcb0cf85a66df447e, 0x5a1f44293bcfcd81, 0x446d28ac4fe3001e,
      0x8b0c6cf7317354a7, 0x1ae2bc045580427d, 0x52563ab31c60cd51, 0x5d9a5cedeee9f89b}},
    {{0x9fe8b91ca3aa85e1, 0xc2c83ca6146e258b, 0x23d6abbd6644b4e5, 0x2ba1bbd399134d9f,
      0xa6cd7814910c5df5, 0xac054a7a0443883c, 0x862aa46a38462862, 0x24fb7c811c399b2d},
     {0xba90f0cdd9567fea, 0x62f88523c8af2383, 0x0d224b00f3dbb819, 0x3c7e58f7049faef6,
      0xb0e61c71c6b6e71d, 0xf67830698907990b, 0x0ee56857cc8fe091, 0xfa3262a6db90f7f9}},
    {{0x8964a909ea8b81da, 0xe7f3bf9bda04c94f, 0x7261cbc192af5ff3, 0x314a4ab2045bb513,
      0x84821046177f349f, 0xd7385e8cefe76f6b, 0xcae1247dded5f41e, 0xb568e03749fc7fc1},
     {0xdb77c3fc6946659b, 0xd9ae5dfa73ce5b03, 0x7f5a0098bbcd0c1b, 0x58c44baf6dd776d8,
      0x86bb53941da5deff, 0x999ad6ae248b6a40, 0xcbfa5b1d1b83d85a, 0xe94cf540dd846a46}},
    {{0x724785f23b073366, 0xc7fd75df819d808d, 0x5d53cb661def6147, 0xecf7cafdc900a7ab,
      0x8dc592f8aa9d5199, 0x43e9e7dcfbbd87b9, 0x2650409e7b378e1c, 0xfef3ee6b289345f9},
     {0xdb77c3fc6946659b, 0xd9ae5dfa73ce5b03, 0xc5ac5d5334f6fb96, 0xc63c64a3e7b47f99,
      0x808befae4834bd2e, 0x6cb2f88aad91190b, 0xe5aee9878d906091, 0x20396e7b0cde17ba}},
    {{0x01c6e0cc00482957, 0x7388815434f2e4e3, 0x0020acef524f06a4, 0x3ebbff37d9afcfb9,
      0x7fe527717c35532f, 0xdec718f9e48003fa, 0xed151339278f4398, 0xa66d2c8b283d56b0},
     {0xdb77c3fc6946659b, 0x1b7d9d8a681fe581, 0x3cdf71ab3341f57e, 0xb79c1c0f8f0c2eff,
      0x5dbad14ad095b865, 0xcc4a3753512f85a5, 0xe8c8b2d0d71c9b9e, 0x5cdc5b2938bbc8a9}},
    {{0xa37549709e7bd97c, 0x92bcae90079207cb, 0x3cfd31014ae96e3a, 0xf7f32e2fefae8a48,
      0xb2d351d8022dffb0, 0x1f686be9b45ffab4, 0x6558c9d302acd83a, 0x5ecf5b88f62ad157},
     {0xa0f12664aed4f670, 0x77ebc26119ad3d3c, 0x84eb150fef07356e, 0x718b79ceae36f6b9,
      0x676aae9dcbe7c578, 0xc65b9d647aaceded, 0x1cb481d1be6c78e3, 0xb2613db46e1756ec}},
    {{0xbdc489cf89dbeedd, 0xeffbe637c88d52d7, 0xb36c6cfe21d66a0a, 0x3d013e914f2b63b6,
      0x936175572b4debea, 0xdebc60bb6da03d51, 0x9fc3ceda1a05d8ae, 0x04d7715eac1a31c8},
     {0xa0f12664aed4f670, 0x4d5a90a826ab4d5b, 0x32be0800b4e8557c, 0xfafd9720e38d4a2a,
      0x8a5e9e001d1af249, 0xf986545743203836, 0x6c546ecac8c7bc7d, 0x755cf29b213ebb36}},
    {{0x0295fde7928eb035, 0xbe51bae496170f75, 0x286ddf2b8da55d74, 0x54be965def18bbc2,
      0x59277209ffbdfc6f, 0x75018c18bdaa592e, 0x34c3ae2cf5f482a3, 0x5cee530cf034e2ae},
     {0xa0f12664aed4f670, 0x77ebc26119ad3d3c, 0x17953f2e267244f9, 0x27ff741fd2618882,
      0xb1d0fd9177eea286, 0xd88995fba200a213, 0x9e250bc152247849, 0xfde467fe1dd9f2c8}},
    {{0x088dbbc63786ffef, 0x1e95f2562cb6f16c, 0xd0971c3f695e8c5a, 0xf235a7e1b44c65f6,
      0x2723488d940e53c4, 0x4a5ff352e80c5629, 0x2eb41e95e900b405, 0xc3f532d5ce2db201},
     {0xdb77c3fc6946659b, 0x1b7d9d8a681fe581, 0xee3729e51ec8165d, 0xeb2c1adb900b53bc,
      0xd66c212ea4c4dee2, 0xfab349d41536a9f7, 0x8bdb3c65c925b4a5, 0xedaeb837ab1f781c}},
    {{0x4e16d9dc178c88d4, 0xa399883bebc14562, 0xe73970c146838a04, 0x002fff8c4e924fe4,
      0x8adb20785358afff, 0x9bf37e6d57ba3ab0, 0xfcc3bfedd311cb3d, 0x15ae5e0ed372cf83},
     {0xdb77c3fc6946659b, 0xf003aa9bd8f189e8, 0xe3ec2fa829b6dade, 0xb82c9110335fc2ce,
      0xf0c4d25a288f1f5c, 0xd2cd5d9983d14450, 0x75f0ac3d20a2dada, 0xec8e2e2114e4efbc}},
    {{0x5083debcab9989dc, 0x97ec56267ec4bba4, 0x9b0732c05a6fbfb9, 0xc22209b514d896df,
      0x72b306acd1f0caa1, 0x4c4c0fda7537ab3f, 0xdd2469857de1cbab, 0x84f91ebe66553a49},
     {0xa0f12664aed4f670, 0xee7f13f173fdeea1, 0x6464ecd284fdc17d, 0x0240fdc6c8ad41be,
      0xa04fc327a75e5e4d, 0x1110391d013aea5e, 0x9826e3e2dffae7b6, 0xd71fbcc95e583910}},
    {{0x46eaf17a3e6778e6, 0xb39d6395a3f716cb, 0x9ce1bd9be73d3ee3, 0xc8f19e7dabb8a6a6,
      0x86779a9b691ea749, 0xef6e8c428ce9706e, 0x3738ddc8429812fb, 0x718ad6e5dad20f93},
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
  Tvform& f = host.Form();
  f.ExeDir = GdataRoot();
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
