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
    {{0xca4dba4c6ca3c49f, 0x178a7c4ae3fb52e1, 0x80f2325b81e557cb, 0x2caf200c18c8fa6c,
      0x99cffcca248a2f54, 0xaa7588307058c269, 0x6038bd435c039e92, 0x760883f29f214431},
     {0xa0f12664aed4f670, 0x979148b64ee0b6a2, 0xbb13c46be3320bfb, 0xc0dcd4cff4ea5038,
      0x9fbdcad47b0aec5f, 0x700c453ccfc5ee20, 0x1fdc5e3321d4c5cc, 0x611c607273482bdc}},
    {{0xc5bcbd3b76378779, 0x4577327200e1a879, 0x9fa2a01543265a59, 0xc3e8b62db35bcad0,
      0x41e8168c57edb46b, 0xec342e2a7b02d2d8, 0x44f6931b74ff2e86, 0x5a36c96aa95f6917},
     {0xa0f12664aed4f670, 0x77ebc26119ad3d3c, 0xba58ca62cb773f24, 0x6c91054dc8be285b,
      0x30340bcbe78e98fb, 0x6f312e388e6bb559, 0x45088c170ce60e77, 0x5a1ce68b0eea1c9d}},
    {{0x68e0a8d8c16cf975, 0x133e16f44ced8a43, 0x80d6df27a0543b80, 0x0ebc6849f8b2267b,
      0x569d2e3629a77ede, 0x6906b2e97b3f197e, 0x01512850e45a48bb, 0x2945770d7213970c},
     {0x7a942df1fb3e0baa, 0xf385c59d74deee77, 0x5e45e79c0ef5710b, 0xab4c698043c4d40e,
      0xea5b3f7eb312a71d, 0x3e91711904a0246b, 0xfde5dd714368906b, 0xdfe81bbf044085f1}},
    {{0x05cedc36e64403c6, 0x2fab74f62aada6bf, 0x24c55b149422271c, 0x960924ce99564186,
      0xc7d970c5836c71ed, 0xb2ee8fd5bfa0048a, 0x3ed2beb88c11399e, 0x6dcbef9aa15a1568},
     {0x34aa8bfbe2ed2a40, 0x33c95a18fed120ec, 0x12191e8f428d8614, 0x41dc1642a471e88b,
      0x3e6fe39c04a33ef8, 0x5892239b03154a6d, 0x89896e88b161ba63, 0x53d57999bce46451}},
    {{0xc54db1817719c5b1, 0xe74a359de4ca4819, 0xf85ff761774406c0, 0xbf26d4185c421b37,
      0x941b9b1376c35b9a, 0x00f48b0e13c439fe, 0xc4f4ee4e93c53239, 0xec12dfddde519017},
     {0xa0f12664aed4f670, 0x628f3027d6c4b0c7, 0xa7767bea1d8f99c2, 0x2447a56e2c161e7d,
      0x9ddd6a275c45d292, 0x1af983d434356607, 0x49d136de6891e195, 0x9332b9226fe7e6ec}},
    {{0x31fe89f29192d08b, 0xec801dc2f974d86f, 0xff195efbb9c110ce, 0xac7ec4da1751beed,
      0x73c30c14fbeb33c1, 0x3f0d7c0ecd9ae4f8, 0x7cd341ce832e2452, 0x32704fcd56c2ead3},
     {0xa0f12664aed4f670, 0x77ebc26119ad3d3c, 0xba58ca62cb773f24, 0x6c91054dc8be285b,
      0x63dd016a48f1cbc8, 0x007dd585154fbd9c, 0x87250b48e1627380, 0x8af00b87d448003b}},
    {{0x48c6f1b188506dee, 0xd62d227d58eecff2, 0x4fa80f6a4a3cb190, 0x61c33301508ef693,
      0x3b19c8d2628905e2, 0x1544ba18558fcb54, 0xa78872c7bd7ea145, 0x1d21588a75b57662},
     {0xe361b7926b158bf9, 0x716ab3021824b917, 0x9ff293379ae4655c, 0x08b900aa065b7ea3,
      0x07fee9d01ca98291, 0x84329213c6bd0687, 0xf85ef322ac0f4f15, 0x350743f62a7e9f6c}},
    {{0xdf62a37db5861dfd, 0x0bf29c61e82d9442, 0xf424ba4b92acf355, 0xee2f70ad3b98a1da,
      0x503bd0c5bd08a402, 0xab79ad8b1b83db8f, 0xe7feccedd0f1d3b7, 0x433d51e806b3144b},
     {0xa0f12664aed4f670, 0x77ebc26119ad3d3c, 0xb4a6421fa391a725, 0x1bdc56a1e8f96136,
      0x5f511393ba8b21f8, 0x28036e83b82b906b, 0x061a56eb4c766d54, 0xce9435f5326cfed4}},
    {{0x81a13b02a73f42a8, 0x1c45b99d1f754285, 0x5d5bb34e6def18b0, 0xbd8934bfe3f3506b,
      0x559bbabfa606dbb6, 0x76235e932733e9b6, 0x739fff5b8ca74bb9, 0xbc10ce58391f81cc},
     {0xa0f12664aed4f670, 0x9598b0591bb28905, 0x02738f424258a8c9, 0x6f54811a1fbb5fda,
      0x995a2a9dbe49a9f9, 0x86c39f1849514f51, 0x67af1bad607218e3, 0xeb799db11c98eda9}},
    {{0x6621e81c86d48aa8, 0x97cb0e7140469975, 0x673b2b234467a95f, 0x3a47426d67258d3d,
      0x92ac4e69839cd0ec, 0x8575ddeeb2bdd379, 0xecaa3ae04e876bee, 0xc31188d4466103e9},
     {0xa0f12664aed4f670, 0x77ebc26119ad3d3c, 0x17953f2e267244f9, 0x27ff741fd2618882,
      0xb1d0fd9177eea286, 0xd88995fba200a213, 0x9e250bc152247849, 0xfde467fe1dd9f2c8}},
    {{0x5e71cd7371c700c7, 0x814a33a80855386f, 0xb571563c7b5e1091, 0xe36b0c2bf93067a5,
      0x51bc104a2a1ada87, 0xec776c20326c506d, 0xa39ef8c9e0cbf50f, 0x9c97440454bce06e},
     {0xc99ecc669baa02af, 0x5443309dbdf8ca95, 0x00eb8ee57b86afd9, 0x71cfb02bd6a0c003,
      0xd8debcc1c534ecd1, 0x5b8aadda21fda95a, 0xd04ad705711c8a3e, 0xca0b065e9eaca9c2}},
    {{0xbbc26c05633eaa7c, 0x30d43d934d03e61c, 0xa5cc9e85e70fe07b, 0x0ed70dde0a779bbe,
      0x01be19ff0125182b, 0x129b38d42773e473, 0x095088280fd7bd3a, 0x118848c54cb4a79e},
     {0x031715f53e204e61, 0x76159e5b71422a08, 0x73a7e6c583a9c278, 0xe81127f3b486bc6f,
      0xe81f7512fed126fb, 0x8d9f82b6898d3fad, 0x9e475abb3526a343, 0x41ac3056b1f40a7c}},
    {{0x5d8359c5eca216de, 0x026f367fd75d74b8, 0x3e0e36f1d528d3ab, 0xfb5d84ddb55c79d9,
      0x60c5d2cf01af1edf, 0x41d450aa3382e1fa, 0xe6a038cc7115d29d, 0x25b8115c339ef4a2},
     {0xa0f12664aed4f670, 0x227d7544aaad7717, 0x69f5fb649d3b4647, 0xfd8db1bb8d351279,
      0xb369280f5b0e500e, 0x1ce5561dfc80e0eb, 0x8bf7a251aae39671, 0xf3ec58c62b121cae}},
    {{0xee5eb8d6a666c0a2, 0xf310795127311d4e, 0xc63fd0fd5ec732bc, 0x030f4f3bcf817cdd,
      0x0ef0a6c01c95d810, 0x2155a8d74f26491f, 0x44db501d740edf1b, 0x4a4cae86f5926850},
     {0xa0f12664aed4f670, 0x77ebc26119ad3d3c, 0x17953f2e267244f9, 0x27ff741fd2618882,
      0xff7eedcb4392ff54, 0x4612af41c428ef5e, 0xf6d624fe4b1d09ea, 0xc10823f141fd9eb6}},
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
