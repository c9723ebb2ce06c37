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
    {{0xc91463b403ba5f04, 0x2cbdae8e3f2c1db5, 0xa752e394c5cb460e, 0x31d54ab4c6686b82,
      0xbf5214f14144b300, 0x4cfcbdd9ac0e54a2, 0xa7a1695786ecd9ac, 0x74255c79590a1b02},
     {0xd71fc78190d78cb8, 0xa559adbde6736794, 0x4f03f238e9714643, 0x6aff5e075dc0d04c,
      0xa871e36523be37e6, 0xc111730d36790393, 0x79227693af6e3be8, 0x86a38d9482446614}},
    {{0xa84cf0a76abed3e1, 0x91811f53fb6861d1, 0x2c9b581eec9b8eb6, 0xd32ccd1a3ea32ea0,
      0xe23238eb4d8f79c1, 0x1c673ca78f82a2c4, 0x2f604201202e12a3, 0x17492f85a03de39d},
     {0x497836dc7ffaa33c, 0xfa00711d89f4cf20, 0x1c2401d7e7eb6f62, 0xf7eb6628cfa9dc0b,
      0x6626d002d19b5d92, 0x9ae6008b4cfee4fd, 0xad51506ce4e9d1d3, 0xf9183ad6659e0a7e}},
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
    {{0x4d0f5abfe8f94ec8, 0x03be0cdb7f9f104f, 0x270110cafbe3614c, 0x351a63ff555b7f06,
      0x827f1f8b74f45570, 0x3f9614e6a6be1626, 0xe7dcb02baec2ef44, 0xbc630fffff6a5ec3},
     {0x56f223d2607159c5, 0x57c2069e8cb8dcc4, 0xa2bcd8000da9dafc, 0x8176af97b6586843,
      0xbd384bf5a97ce059, 0xf2ea84a3141ed5e8, 0x77dd9f7a35c20388, 0xdb0f2bd8a34be081}},
    {{0x5c166b9af1ea52e5, 0x09b47e18ca8a0b41, 0x2976aed3ef0b4df0, 0x41bdea4b32699554,
      0x9c70bf2d26ab0280, 0x156f06828a13cae2, 0x039a8db1c8108dbf, 0x0048bf84cbe91700},
     {0x171ff3f0a817ac8d, 0x70c3ffbcbfc7aebc, 0x59fdec8abe68bb94, 0x1f27dcdac1bf1a0b,
      0x1c2a52515c823d9a, 0x669fc4cd059c334f, 0x8220bb45c84f33c4, 0x253cd5bbb49f864a}},
    {{0xaa7fbdfbeacfa480, 0xb33841650a5d4331, 0x831aefe6016b400e, 0xacfb4640d41ad049,
      0x9d62d8188e2e7ffd, 0xe3930007d4c2188e, 0x4538ae8617b2203f, 0x3c98679dbc629b15},
     {0xa84489a2b1d355c8, 0x61c540b26a094404, 0xa6776d3d6e2a1016, 0xb86e0b841b62a819,
      0xb31634c25bbe64d5, 0x44d7292b3df88bb6, 0xe956b419468f9442, 0x66e85072f5fcd502}},
    {{0x3510899f0a159f88, 0x85415cbdeefaca96, 0xaef73d62266cf8fa, 0x4b94c14687b45f08,
      0x6c3001ebd5d74f76, 0x0c5912969762bd0f, 0x7e359fcb5a30ff99, 0xf0a28399c0e7f4f8},
     {0x94ea48c8d7db2270, 0xa08979399ea7e13c, 0xe3177905692b0324, 0x8966fbfb24ff8c5b,
      0x660e26b26802eefb, 0x07f1e979ca46fc24, 0x477b059a2894edc7, 0xba76faa4c37f1564}},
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
