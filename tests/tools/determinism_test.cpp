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
    {{0x7f03acea98893c66, 0x5e9ba0c3ceacbac0, 0x30e0f42e6a7d53a7, 0xfc3aa402e25dd4c6,
      0x8021d2a4d4639237, 0x9d7ce5c57c9f06b9, 0x9d7ce5c57c9f06b9, 0x9d7ce5c57c9f06b9},
     {0x6e718fbd6a8811a4, 0x7552787536502bf8, 0x908048b6396c996e, 0xc0a4f83cf124bbd4,
      0xcaae5415ad8af63a, 0xb1b3c9ded15276b7, 0xb1b3c9ded15276b7, 0xb1b3c9ded15276b7}},
    {{0x38f22f50c1eb98c4, 0x309b03fc025638b9, 0x2992d70498b58ffe, 0x1709fb653d0718da,
      0xdfcf016c02187e69, 0x0a8d948e88be7f6a, 0xa11a373a00e9b679, 0x92529d6a485e11d3},
     {0xa0f12664aed4f670, 0x28a2a6856c08384d, 0x80bb28138d1c35dd, 0x4bb45922433a82e3,
      0x0a546e74791e2920, 0x2464d55090d8e540, 0x4fa6214faf066c6c, 0xe9f6cff0ab5c8b1e}},
    {{0x0e64dc09e6284187, 0xe93ad17df2eb425f, 0xc5122bd289332ef5, 0xdc9ab5ea90dcd376,
      0xf55930a8664abe0a, 0x6d07ce51bb788818, 0xe433dfdfc11fb43e, 0x1a08aefd1adb7613},
     {0xa0ecadbaa8e930fb, 0x8bf666dffada7cd3, 0x1faab48048233218, 0xd26933216b2f2ff5,
      0xc9d4cfe20b135620, 0xd360f99339ff4541, 0xd360f99339ff4541, 0x6ed5f7a5b7c8d4fc}},
    {{0x2f67262f56f6444b, 0xa242d452b1780dd1, 0xb9cf38df8feb33b0, 0xefeb5b9704f6250d,
      0x90611ad180637062, 0x20a119b1f82e1fa8, 0x5a5cb13483492aa0, 0xb05fbb389a6e8cba},
     {0xa0ecadbaa8e930fb, 0x8bf666dffada7cd3, 0xb9de798088f1bfe7, 0x4484056de302ddc1,
      0x6b317e80ead47d7c, 0xc9ffdbd4bafe05cd, 0xc9ffdbd4bafe05cd, 0x97ce05957a322ab8}},
    {{0x74ef6a49a919ba26, 0x7ba6a96693141555, 0x7816bda597631dfe, 0x9194629ac2bacdf7,
      0x556e2f23244bef3a, 0xd5cd1e9425c9618c, 0x71b22802c30d9ae5, 0xd42db38c76a2255b},
     {0xa0f12664aed4f670, 0x976bc086e6e2fde0, 0x1ade0c736b1f9870, 0x6218a2ec5eb893ef,
      0xf706466df64f451e, 0x9e003b17f22637e7, 0x829997e6704919f5, 0xb0f17238d4903bcc}},
    {{0xe9b594d54e1be043, 0xb698d68851633a35, 0x44655b482794c51c, 0x38a3cd7073cfe5e3,
      0x741ef65ea02a3f70, 0xa772ec4484b45eac, 0x00cc6bb01b655cbb, 0xd4df8d82f0e574e2},
     {0xa0f12664aed4f670, 0x976bc086e6e2fde0, 0x1ade0c736b1f9870, 0x6218a2ec5eb893ef,
      0xf706466df64f451e, 0x9e003b17f22637e7, 0x829997e6704919f5, 0xb0f17238d4903bcc}},
    {{0xcd51c118f93d446e, 0xfd7ea93ba977b9de, 0x69acb0cd10519c52, 0x316ca086e0e73967,
      0x91ab2df18c9c3bbe, 0x47fddba52842569d, 0x968294a0f3146b6d, 0xfb9289b219132b64},
     {0xd75eea9b12b62e39, 0xe1ef46f361fa51a5, 0xb852c83b3a5bffdb, 0xc9ee8ed11603d498,
      0x700ef8eb41a7a610, 0xfbed948e0663efb5, 0x54ea0b47b1fd0cb8, 0x3b871f9ce9b53707}},
    {{0x8af8d6794ef19f1d, 0x29c8ba4852fd1c46, 0xea5b776f70dd9525, 0xa8b7f63226013aad,
      0x859a8126df84b67f, 0xc47a6d1d3f52d38b, 0xc47a6d1d3f52d38b, 0xc47a6d1d3f52d38b},
     {0xa0f12664aed4f670, 0xd4b8c68761e988ed, 0x2db308555e591f1c, 0x7c6d9730e2236563,
      0x043f2da901dcfd76, 0x043f2da901dcfd76, 0x043f2da901dcfd76, 0x043f2da901dcfd76}},
    {{0x1e1e41f1a2365616, 0xa8b234152e356158, 0x885b2d871bfc5e6b, 0x0c3416e004b0e332,
      0x7d5da50e864370da, 0x2f187047d63d3d91, 0xc6022b5787d21f4b, 0x7c6f41e764464f5f},
     {0xa0ecadbaa8e930fb, 0x8bf666dffada7cd3, 0xb9de798088f1bfe7, 0x3e0ce1df18f9e05f,
      0xe62b2185e8b7f796, 0xe70c2d86136628ff, 0xe70c2d86136628ff, 0x21cc6b4a81d2ca8a}},
    {{0x3b9b2a6b46cd03cb, 0xc69b2413e9c64eb1, 0x9d90b562bc109dd6, 0x8a641b49c6debfdd,
      0x456ad6fbcf4f1151, 0x0a1cf43e7e39518d, 0x6c92d11d586a3aef, 0xe3967b01b9d61a77},
     {0xa0ecadbaa8e930fb, 0x8bf666dffada7cd3, 0x1faab48048233218, 0xd26933216b2f2ff5,
      0xc9d4cfe20b135620, 0xd360f99339ff4541, 0xd360f99339ff4541, 0x6ed5f7a5b7c8d4fc}},
    {{0x951bda0e6b6af020, 0xb99bb3591133f0f3, 0xac5dcc9e5cbcc2c0, 0xa9bac053bfabbf5c,
      0xe816a0ae7bbbe444, 0x5dc16bef7e26d608, 0x1bfeaf981ed74ddb, 0x85132b9ff2482c62},
     {0xbd36d3478a6946a4, 0x52ef5516bd26435c, 0x3342d1f464393fc4, 0x26bc11c983059026,
      0x3b00cdaa2ab4442a, 0x919500d4096c0552, 0xf43dbe0bf7016086, 0x928ac10ff65a7ba3}},
    {{0x0e863ff36db88815, 0xcb52f169281b8e1b, 0x392a84086523dffc, 0x3ff27e5fc7110eeb,
      0x8ab487964d227b87, 0x6de791905efe98c1, 0x7b5aa43470e8eb49, 0x33327dd4dda28a40},
     {0xbe4014a948f5d9b7, 0x6bfe7d9353c34ce6, 0xa1e190d8ea0b780f, 0x05725cf322374af0,
      0x6bd05f4efd66c0ab, 0xa06491b203cdc303, 0x91982447cdaeedd7, 0xca686d7b02858668}},
    {{0xd0d508de973f55b8, 0xb6f3b789a6076914, 0xedc1a20b1a12a030, 0xec5ae6a9dc312c21,
      0xc3937396d8bd7424, 0xcff4475001f9ba5c, 0xbc6b722e7b0df98a, 0xa61472b7a15be9e2},
     {0xa0f12664aed4f670, 0x976bc086e6e2fde0, 0x0ea6496e50e71ce0, 0xf1d65aa437ef4f7d,
      0xb56515c7f59f1ebd, 0xd463c412b4ef822e, 0xd6d02bd727f59eea, 0xea81b4ee64214d9d}},
    {{0x4031aae14158e7e4, 0x199c808ca48af963, 0x95a8e1b1674e948f, 0x7c0e91afe84a6ab3,
      0xbc101c5f8ceae3ca, 0x3071f159cd2ac13c, 0x8fb4619c84d8c37f, 0x3a1e35eb3730daad},
     {0xa0f12664aed4f670, 0x976bc086e6e2fde0, 0x4b87be65f63b4d95, 0xe7bb965e4bbcee66,
      0x59d0cfdbefef9fa4, 0x638bce0a40936b25, 0x039c2f70287cfb13, 0xf2f3911f9f499927}},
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
