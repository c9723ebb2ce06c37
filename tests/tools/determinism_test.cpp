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
    {{0x091dd714ef572089, 0xc8be3b2db5c41486, 0xad3a571692a0508f, 0x14fc7fc64fdb5cf4,
      0x3a8d9a406e8c6467, 0x2e542ca94afc26dc, 0xd38d819f144865f8, 0x8a1e885b1afebb07},
     {0xe361b7926b158bf9, 0x716ab3021824b917, 0x01e30cff57ce9847, 0x2e135fa292b302ac,
      0x4e69c201870072e3, 0xd2fcca2438d9c15c, 0x48694a8434a512c0, 0xe61a0bc625e07338}},
    {{0xd00e283cf50d5a58, 0x56ba62a858905f33, 0xf10b56364deef49c, 0x2fda52943d702927,
      0xc09757e56e793996, 0xcdb3b8a146114e42, 0x1488f754a4099239, 0x1d184a731a5ea63a},
     {0xcbd3457d27071a25, 0x093ae6e88cddfe27, 0xb51650f484df2181, 0xe788c449b969f755,
      0x83bdb26ad17ac48a, 0x32fc52c9accdb773, 0x0328a36ad1ad1ea9, 0x8fd85840ef301863}},
    {{0x354126f5cc3f0dc1, 0xde58d3527506ad5c, 0x5be3a6af10d73793, 0x7e4c4eb12e685b88,
      0x2b0622376fedb184, 0x8659671f349f2c26, 0xa94b0f377e99570b, 0x60a1ba0139c2afed},
     {0xd71fc78190d78cb8, 0xa559adbde6736794, 0x4f03f238e9714643, 0xac080002927f4b56,
      0xd0e5ee04a34e7a68, 0x6a22078e57b331d8, 0xb0484e313d7cce35, 0x0ded23705205c3e0}},
    {{0xcbab603ff4e54fc4, 0x7c6b716bea454628, 0xcd403182f448091f, 0xb6e54a9d4b4a337f,
      0xd9be41e29bf11520, 0x880a2e46ccb25603, 0x346493348d57b2fb, 0xefe3af1be1213013},
     {0x497836dc7ffaa33c, 0xfa00711d89f4cf20, 0x1c2401d7e7eb6f62, 0x52d38454a5c43ff7,
      0x62bb25510b01369a, 0xc6cec99c6481809e, 0xd85e0bde764a4eca, 0x58d07786fd34f053}},
    {{0x92c4e3296e5e4f22, 0x917cfb47d3d54756, 0x4b6432f892f2da97, 0xc46b5792b929af77,
      0x9bbde0c15511adb6, 0x43ff843ccc86960e, 0x1a3c00b39c68d4a5, 0x8a9e1089668c5f4e},
     {0xa0f12664aed4f670, 0x77ebc26119ad3d3c, 0xba58ca62cb773f24, 0x8eaedef9bc3a6033,
      0xa91feeb83afe85e0, 0x43538af439f311e5, 0xc23347143e7d6d4b, 0xda316841bdd16a62}},
    {{0xa7748868f9cdf9b5, 0x60a564622cb180ba, 0xa1801c4be0004568, 0x2a0f722773fe38ce,
      0xb584d71a2f34f8b0, 0x4a733b0637824c8b, 0x7ae0beb077877597, 0xe26a40282231aa0d},
     {0xa0f12664aed4f670, 0x77ebc26119ad3d3c, 0xba58ca62cb773f24, 0xafc7e55cbf844dd0,
      0x643f0d9c4dae5ef7, 0xb88053b51dffe1e8, 0x9ae96399864ee9b1, 0x44631817201a3355}},
    {{0xd405471a7251acd4, 0x8b21daea2dce9b31, 0xdfe0ae872957a145, 0x75fa1f2fa5be7b5b,
      0xea4e3a10a01a782a, 0x93453cd6ad2c1af4, 0x615d0831ff1df8f1, 0x71315df488dd8011},
     {0xe361b7926b158bf9, 0x716ab3021824b917, 0x3d4e561c0a47b235, 0xf5f80b473452bba7,
      0x4f13786b3e312615, 0x3683194b2130fc93, 0xe7a0ba5ab8f383c9, 0x2aa5bd7425ceefe0}},
    {{0xb029b847aae7e1e3, 0x626eca38c8dd8ccb, 0xb38f954d83d9e5f2, 0x6bafc2814793d37c,
      0x7164e0b10b3e121a, 0x0ffca0f71cca8d92, 0x8c58d0138a249411, 0xdaa1c70f9c1df5fe},
     {0xb31aff0a9d9ab610, 0x2508c45e295ee028, 0x5de8f09a19c190eb, 0xd6e62a423ee6a1e8,
      0xe1709cb74785e079, 0xcda659375a30c8aa, 0xb40cecc415c27c35, 0xc3c3c9af67e48051}},
    {{0x00f1424370f3b505, 0x07f3f29a1ccf2fdb, 0xd552ad73b0ba39f3, 0x157a9b9561901137,
      0x85b82592adce74e8, 0xe822468dca1fbed7, 0xb8988fb8cb1eb727, 0x0dc4c3efa6b441bb},
     {0x9386bc89db7cec24, 0x38db2c61560f1d6e, 0x7fc0ca273f9e8bc4, 0x4a9d7ec8054fbe7b,
      0x425ad2904b7f27cb, 0xa6f825ab375e02f6, 0xa6f825ab375e02f6, 0x3dc9ee5c0fa9d8df}},
    {{0x7bfd14aba9990c2d, 0x759953598b444665, 0x2c58adc93e6eb879, 0x20abc80da84e6352,
      0xcbcad07e8ea47348, 0x9fcc07d55cd2de82, 0x12af70f646f2dded, 0xbd844335e38fd8c8},
     {0x9469b8f21a05aef4, 0x7573a9a75c2059be, 0xf340046a28aee125, 0x62036699c4ec75cf,
      0x3fd67af08064f21a, 0xbc8a5abce412e5e3, 0xbc8a5abce412e5e3, 0xad9da4bb2c986fce}},
    {{0x57ba985e227de2c1, 0x03601ec98db73d8c, 0xeab4f806f83b1873, 0xf52e1be3ec088730,
      0x176a2a1295ba56ab, 0x006df31639516025, 0x6eab1fd74986d64a, 0x4b4778c9bf4e204e},
     {0xa84489a2b1d355c8, 0x61c540b26a094404, 0xa6776d3d6e2a1016, 0xb86e0b841b62a819,
      0xb31634c25bbe64d5, 0x0d96487255390377, 0x5f9e6cf30e7ba525, 0x216e1e9ed9add869}},
    {{0x266c55523a23735d, 0xd5d5e5bc31c1677f, 0x9f2afd0f27170f03, 0x6a3d2f6c33498119,
      0xde9fd103ad3e154f, 0x4759114e170a4afa, 0xe6d7c8054cff91d5, 0x8d209d596940714e},
     {0x94ea48c8d7db2270, 0xa08979399ea7e13c, 0xe3177905692b0324, 0x8966fbfb24ff8c5b,
      0x660e26b26802eefb, 0x07f1e979ca46fc24, 0x477b059a2894edc7, 0xcfc3bfb820a03390}},
    {{0x2a340cb99be7b272, 0x7c0438e83bcd9ec7, 0xbcff0fcb97b71224, 0xd6dbd6481cd80a67,
      0x8ca846e509764f40, 0xf89b3e78fc27bf5e, 0x6524b4c2b1a25b7f, 0xfb58edf5f8446332},
     {0xd71fc78190d78cb8, 0xa559adbde6736794, 0x2e7c996d285e08cc, 0x411495295952302c,
      0x6a2b2b39a11e8c63, 0xf38b01bbc6b0a79d, 0xc5fd8258117e83f3, 0xf36934966942bfe1}},
    {{0x8b4c48035ee4be58, 0xfb425ea71cae527f, 0x1acb09fec8f39a23, 0x4a56ac60675b473f,
      0xfb8909bc270a791e, 0x2eb8fd05b698fa5a, 0x4469031ad597627d, 0x8361f478a0e2e013},
     {0xd71fc78190d78cb8, 0xa559adbde6736794, 0x04e881e4b331cf61, 0x9e39494690f3963b,
      0xf0ac6facdb7d47e9, 0x3b90a9e3ff5da58f, 0x631c7a3fa9efdfcd, 0x5d97617e6bec332c}},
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
