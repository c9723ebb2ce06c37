// Every generated level is playable: the start, the ball spawners, the bonuses, the scales and
// the teleport stand on ground and are joined by cells the creature walks across without a
// jump; the spawners feed the creature there; and together the levels use every unit kind,
// every bonus kind and the special worlds.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <set>

#include "game/board.h"
#include "game/form.h"
#include "game/levels.h"
#include "game/world.h"
#include "game/world_lists.h"
#include "gdata_support.h"
#include "gdata_walk.h"
#include "support/host.h"

namespace {

using namespace gdata_walk;

// A level loaded by the game's own loader into a headless game, with the teleport open (as when
// the creature walks in).
struct TLevelFiles {
  THeadlessHost Host;
  int32_t StoredUnits = 0;     // the unit count of the unit file
  std::vector<TUnit> Units;    // slots 1..UnitCount after the respawn
  std::vector<TBonus> Bonuses; // slots 1..BonusCount after the respawn
};

bool ReadLevel(int n, TLevelFiles& level) {
  UseSampleData(level.Host);
  Tvform& f = level.Host.Form();
  std::vector<uint8_t> vun;
  if (!ReadWholeFile(GamePath("gdata\\levels\\level" + std::to_string(n) + ".vun"), vun) ||
      vun.size() < 4)
    return false;
  std::memcpy(&level.StoredUnits, vun.data(), 4);
  if (!LoadLevel(f, n)) return false;
  TWorld& w = *f.World;
  level.Units.assign(w.Units + 1, w.Units + 1 + w.UnitCount);
  level.Bonuses.assign(w.Bonuses + 1, w.Bonuses + 1 + w.BonusCount);
  w.TeleportCounter = 40;
  return true;
}

std::set<std::pair<int, int>> ReachableFrom(const TWorld& w, int sx, int sz) {
  std::set<std::pair<int, int>> seen;
  for (const auto& [cell, from] : WalkFrom(w, sx, sz)) seen.insert(cell);
  return seen;
}

class GdataLevel : public testing::TestWithParam<int> {};

TEST_P(GdataLevel, StartSpawnersScalesAndTeleportAreJoinedOnGround) {
  SKIP_WITHOUT_SAMPLE_DATA();
  TLevelFiles level;
  ASSERT_TRUE(ReadLevel(GetParam(), level));
  const TWorld& w = *level.Host.Form().World;
  const TLevelParams& p = w.LevelBlock.Params;
  EXPECT_EQ(p.WorldNumber, (GetParam() + 1) / 2);
  // Every stored unit was placed (none refused for standing too close to another).
  ASSERT_EQ(int32_t(level.Units.size()), level.StoredUnits);
  EXPECT_EQ(level.Units[0].Kind, 1);
  EXPECT_EQ(int(level.Units[0].Pos.x), p.StartX);
  EXPECT_EQ(int(level.Units[0].Pos.z), p.StartZ);

  auto reach = ReachableFrom(w, p.StartX, p.StartZ);
  ASSERT_FALSE(reach.empty()) << "start cell not walkable";
  int sx = int(p.ScalesPos.x), sz = int(p.ScalesPos.z), tx = int(p.TeleportPos.x),
      tz = int(p.TeleportPos.z);
  EXPECT_TRUE(reach.count({sx, sz})) << "scales";
  EXPECT_TRUE(reach.count({tx, tz})) << "teleport";
  // Standing on an exit device means the same half-unit height band as its position.
  EXPECT_EQ(int(2 * BoardHeightAt(w, TVec3{sx + 0.5f, 0, sz + 0.5f})), int(2 * p.ScalesPos.y));
  EXPECT_EQ(int(2 * BoardHeightAt(w, TVec3{tx + 0.5f, 0, tz + 0.5f})), int(2 * p.TeleportPos.y));

  int spawners = 0;
  for (int x = 1; x < 128; ++x)
    for (int z = 1; z < 128; ++z)
      if (CellAt(w, x, z).Decor == 4) {
        ++spawners;
        EXPECT_TRUE(OnGround(w, x, z) && reach.count({x, z})) << "spawner " << x << "," << z;
      }
  EXPECT_GE(spawners, 1);
  EXPECT_LE(spawners, 10);
  for (int k = 0; k < 128; ++k) {
    EXPECT_NE(CellAt(w, 0, k).Decor, 4);
    EXPECT_NE(CellAt(w, k, 0).Decor, 4);
  }
  for (const TUnit& u : level.Units) EXPECT_TRUE(OnGround(w, int(u.Pos.x), int(u.Pos.z))) << u.Kind;
  for (const TBonus& b : level.Bonuses)
    EXPECT_TRUE(reach.count({int(b.Pos.x), int(b.Pos.z)})) << "bonus " << b.Kind;
}

// Food enough for the exit: with the creature waiting at the start, the spawners keep throwing
// (12 swallows make 12 segments even without a ball of the hero's own kind) and the balls stay
// over ground the creature can walk to, rather than rolling off into the void or the water.
TEST_P(GdataLevel, SpawnersFeedTheCreatureWithinReach) {
  SKIP_WITHOUT_SAMPLE_DATA();
  THeadlessHost host;
  StartSampleLevel(host, GetParam());
  TWorld& w = host.World();
  ASSERT_EQ(w.Level, GetParam());
  const TLevelParams& p = w.LevelBlock.Params;
  auto reach = ReachableFrom(w, p.StartX, p.StartZ);
  int throws = 0, samples = 0, reachable = 0;
  int32_t before = w.BallCount;
  for (int step = 0; step < 2400; ++step) {
    w.Bodies[kPlayerUnit].Invulnerability = 200; // enemies may not end the wait
    host.Steps(1);
    throws += std::max(0, w.BallCount - before);
    before = w.BallCount;
    if (step % 10 == 0)
      for (int b = 1; b <= w.BallCount; ++b) {
        ++samples;
        reachable += reach.count({int(w.Balls[b].Pos.x), int(w.Balls[b].Pos.z)}) > 0;
      }
  }
  EXPECT_GE(throws, 12);
  EXPECT_GE(reachable * 3, samples * 2) << reachable << " of " << samples;
}

INSTANTIATE_TEST_SUITE_P(Levels, GdataLevel, testing::Range(1, 15));

TEST(GdataLevels, TogetherTheyUseEveryKindAndTheSpecialWorlds) {
  SKIP_WITHOUT_SAMPLE_DATA();
  std::set<int> unitKinds, bonusKinds, decor, pieces;
  bool rain = false, snow = false;
  for (int n = 1; n <= 14; ++n) {
    TLevelFiles level;
    ASSERT_TRUE(ReadLevel(n, level)) << n;
    const TLevelParams& p = level.Host.Form().World->LevelBlock.Params;
    for (const TUnit& u : level.Units) unitKinds.insert(u.Kind);
    for (const TBonus& b : level.Bonuses) bonusKinds.insert(b.Kind);
    for (int x = 0; x < 128; ++x)
      for (int z = 0; z < 128; ++z) {
        decor.insert(CellAt(*level.Host.Form().World, x, z).Decor);
        if (OnGround(*level.Host.Form().World, x, z))
          pieces.insert(CellAt(*level.Host.Form().World, x, z).Piece);
      }
    rain |= p.Rain == 1;
    snow |= p.Snow == 1;
    if (p.WorldNumber == 6) {
      EXPECT_EQ(p.HasWater, 1) << "world 6 lies over the void";
    }
    if (p.WorldNumber == 7) {
      EXPECT_TRUE(p.DayColor.r < 0.8f || p.DayColor.g < 0.8f || p.DayColor.b < 0.8f);
      int lanterns = 0;
      for (int x = 0; x < 128; ++x)
        for (int z = 0; z < 128; ++z)
          lanterns += CellAt(*level.Host.Form().World, x, z).Decor == 5 ||
                      CellAt(*level.Host.Form().World, x, z).Decor == 6;
      EXPECT_GT(lanterns, 0) << n;
    }
    if (n == 14) {
      EXPECT_TRUE(std::any_of(level.Units.begin(), level.Units.end(),
                              [](const TUnit& u) { return u.Kind == 14; }));
      EXPECT_TRUE(std::any_of(level.Units.begin(), level.Units.end(),
                              [](const TUnit& u) { return u.Kind == 13; }));
      const int arrivals[10][2] = {{57, 30}, {60, 45}, {63, 31}, {66, 44}, {69, 29},
                                   {72, 46}, {75, 30}, {78, 45}, {81, 30}, {84, 45}};
      for (const auto& a : arrivals)
        EXPECT_TRUE(OnGround(*level.Host.Form().World, a[0], a[1])) << a[0] << "," << a[1];
    }
  }
  for (int k = 2; k <= 14; ++k) EXPECT_TRUE(unitKinds.count(k)) << "unit kind " << k;
  for (int k = 1; k <= 10; ++k) EXPECT_TRUE(bonusKinds.count(k)) << "bonus kind " << k;
  for (int k = 1; k <= 9; ++k) EXPECT_TRUE(decor.count(k)) << "decor " << k;
  // Every shape of piece: the two kinds of a pair share one, so either will do.
  for (int k = 1; k <= 19; k += 2)
    EXPECT_TRUE(pieces.count(k) || pieces.count(k + 1)) << "pieces " << k << ", " << k + 1;
  for (int k = 20; k <= 26; ++k) EXPECT_TRUE(pieces.count(k)) << "piece " << k;
  EXPECT_TRUE(rain);
  EXPECT_TRUE(snow);
}

// Sharks live on water levels outside world 6.
TEST(GdataLevels, SomeLevelsHaveSharkWater) {
  SKIP_WITHOUT_SAMPLE_DATA();
  int water = 0;
  for (int n = 1; n <= 14; ++n) {
    TLevelFiles level;
    ASSERT_TRUE(ReadLevel(n, level));
    const TLevelParams& p = level.Host.Form().World->LevelBlock.Params;
    water += p.HasWater == 1 && p.WorldNumber != 6;
  }
  EXPECT_GE(water, 2);
}

} // namespace
