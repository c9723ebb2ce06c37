// On every generated level the real rules open the exit: near the spawners balls are thrown;
// a creature of 12 segments on the scales opens the teleport, and walking into the teleport
// finishes the level.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/creature.h"
#include "game/form.h"
#include "game/levels.h"
#include "game/virtual_keys.h"
#include "game/world_lists.h"
#include "gdata_support.h"
#include "gdata_walk.h"
#include "support/host.h"

namespace {

class GdataExit : public testing::TestWithParam<int> {};

// Sets the creature down on the ground at the device's cell, at rest.
void PlaceOn(THeadlessHost& host, TVec3 device) {
  TUnit& u = host.World().Units[kPlayerUnit];
  u.Pos = {device.x, 0, device.z};
  u.Pos.y = BoardHeightAt(host.World(), u.Pos);
  u.Vel = {0, 0, 0};
}

// The level started as the level selection starts it, past its fade in: the creature stands at
// the start near the spawners.
TWorld& StartPastTheFadeIn(THeadlessHost& host, int level) {
  StartSampleLevel(host, level);
  host.Steps(120);
  return host.World();
}

TEST_P(GdataExit, SpawnersThrowAndTheScalesOpenTheTeleport) {
  SKIP_WITHOUT_SAMPLE_DATA();
  THeadlessHost host;
  StartSampleLevel(host, GetParam());
  TWorld& w = host.World();
  ASSERT_EQ(w.GameState, 1);
  ASSERT_EQ(w.Level, GetParam());
  host.Steps(120); // the fade in; the creature stands at the start near the spawners
  EXPECT_GT(w.BallCount, 0);

  const TLevelParams& p = w.LevelBlock.Params;
  w.Bodies[kPlayerUnit].SegmentCount = 12;
  ComputeSegmentScales(host.Form());
  w.Bodies[kPlayerUnit].Invulnerability = 200; // no enemy may end the run
  PlaceOn(host, p.ScalesPos);
  for (int i = 0; i < 40 && w.TeleportCounter == 0; ++i) host.Steps(1);
  EXPECT_GT(w.TeleportCounter, 0);
  host.Steps(45); // the door sinks
  PlaceOn(host, p.TeleportPos);
  for (int i = 0; i < 10 && !w.ExitReached; ++i) host.Steps(1);
  EXPECT_EQ(w.ExitReached, 1);
}

// A body too short to open the scales is not trapped on them: holding Right walks it off up
// the ramp on their east side.
TEST_P(GdataExit, AShortBodyWalksOffTheScales) {
  SKIP_WITHOUT_SAMPLE_DATA();
  THeadlessHost host;
  TWorld& w = StartPastTheFadeIn(host, GetParam());
  const TLevelParams& p = w.LevelBlock.Params;
  PlaceOn(host, p.ScalesPos);
  w.Bodies[kPlayerUnit].Invulnerability = 200;
  host.Steps(10);
  ASSERT_EQ(int(w.Units[kPlayerUnit].Pos.x), int(p.ScalesPos.x));
  host.SetKey(39, true); // Right
  host.Steps(80);
  const TUnit& u = w.Units[kPlayerUnit];
  EXPECT_GE(u.Pos.x, p.ScalesPos.x + 2);
  EXPECT_GE(u.Pos.y, BoardHeightAt(w, u.Pos) - 0.01f);
  EXPECT_EQ(w.TeleportCounter, 0);
}

// The creature set down at a point of a cell with a velocity, resting on the highest ground
// under its box.
void SetDown(THeadlessHost& host, float x, float z, TVec3 vel) {
  TWorld& w = host.World();
  TUnit& u = w.Units[kPlayerUnit];
  float y = 0;
  for (float ox : {-u.Radius, 0.0f, u.Radius})
    for (float oz : {-u.Radius, 0.0f, u.Radius})
      y = std::max(y, BoardHeightAt(w, TVec3{x + ox, 0, z + oz}));
  u.Pos = {x, y + 0.001f, z};
  u.Vel = vel;
}

// Neighbours of the scales (the teleport aside) that the creature can stand on.
std::vector<gdata_walk::TCellXZ> WalkableNeighbours(const TWorld& w, gdata_walk::TCellXZ scales) {
  using namespace gdata_walk;
  std::vector<TCellXZ> cells;
  for (int ox = -1; ox <= 1; ++ox)
    for (int oz = -1; oz <= 1; ++oz) {
      const int x = scales.first + ox, z = scales.second + oz;
      if ((!ox && !oz) || (!ox && oz < 0) || !Walkable(w, x, z)) continue;
      const TBoardCell& c = CellAt(w, x, z);
      if (!IsKerbPiece(c.Piece) && (c.Decor < 1 || c.Decor > 7)) cells.push_back({x, z});
    }
  return cells;
}

// From five points of every neighbour the creature can stand on, at rest or at top speed in
// any of eight directions, steering toward the scales brings a body of 12 segments onto them
// and opens the needle, whether the arrows are held or let go while the head is on the scales.
TEST_P(GdataExit, ApproachesFromEveryNeighbourOpenTheScales) {
  SKIP_WITHOUT_SAMPLE_DATA();
  THeadlessHost host;
  TWorld& w = StartPastTheFadeIn(host, GetParam());
  const TLevelParams& p = w.LevelBlock.Params;
  const gdata_walk::TCellXZ scales{int(p.ScalesPos.x), int(p.ScalesPos.z)};
  const float top = w.Units[kPlayerUnit].TopSpeed;
  constexpr float kAim = 0.3f; // how far off the middle the head may be before it is steered
  const float spots[5][2] = {
      {0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
  std::vector<TVec3> motions{{0, 0, 0}};
  for (int dx = -1; dx <= 1; ++dx)
    for (int dz = -1; dz <= 1; ++dz)
      if (dx || dz) motions.push_back({dx * top, 0, dz * top});

  const auto neighbours = WalkableNeighbours(w, scales);
  EXPECT_FALSE(neighbours.empty());
  int runs = 0;
  std::vector<std::string> failed;
  for (auto [nx, nz] : neighbours) {
    for (const auto& spot : spots)
      for (const TVec3& motion : motions)
        for (bool letGo : {false, true}) {
          ++runs;
          host.ReleaseAll();
          w.TeleportCounter = 0;
          w.ScalesNeedle = 0;
          w.ExitReached = 0;
          w.FinaleCountdown = 0;
          w.Bodies[kPlayerUnit].SegmentCount = 12;
          ComputeSegmentScales(host.Form());
          SetDown(host, nx + spot[0], nz + spot[1], motion);
          bool opened = false;
          for (int step = 0; step < 160 && !opened; ++step) {
            // Steered toward the middle of the scales from wherever the head is, as a player
            // who sees them steers.
            const TVec3& at = w.Units[kPlayerUnit].Pos;
            const bool onScales = int(at.x) == scales.first && int(at.z) == scales.second;
            const bool press = !(letGo && onScales);
            const float dx = p.ScalesPos.x - at.x, dz = p.ScalesPos.z - at.z;
            host.SetKey(Vk::Left, press && dx < -kAim);
            host.SetKey(Vk::Right, press && dx > kAim);
            host.SetKey(Vk::Up, press && dz < -kAim);
            host.SetKey(Vk::Down, press && dz > kAim);
            w.Bodies[kPlayerUnit].Invulnerability = 100; // no enemy ends the run
            host.Steps(1);
            opened = w.TeleportCounter > 0;
          }
          if (opened) continue;
          std::ostringstream run;
          run << "from " << nx + spot[0] << "," << nz + spot[1] << " moving " << motion.x << ","
              << motion.z << (letGo ? ", let go" : ", held") << ": ended at "
              << w.Units[kPlayerUnit].Pos.x << "," << w.Units[kPlayerUnit].Pos.z;
          failed.push_back(run.str());
        }
  }
  std::string first;
  for (size_t i = 0; i < std::min<size_t>(failed.size(), 8); ++i) first += "\n  " + failed[i];
  EXPECT_TRUE(failed.empty()) << failed.size() << " of " << runs
                              << " approaches left the scales shut:" << first;
}

INSTANTIATE_TEST_SUITE_P(Levels, GdataExit, testing::Range(1, 15));

// Level 14's finale: the turrets leave the creature on the scales alone, and once a body of 12
// segments opens the scales they shoot the boss down before the finale's countdown runs out.
TEST(GdataFinale, TurretsSpareTheScalesAndBeatTheBossInOneFinale) {
  SKIP_WITHOUT_SAMPLE_DATA();
  THeadlessHost host;
  StartSampleLevel(host, 14);
  TWorld& w = host.World();
  ASSERT_EQ(w.Level, 14);
  host.Steps(120);
  const TLevelParams& p = w.LevelBlock.Params;

  // With too short a body the scales stay shut; no turret fires at the creature meanwhile.
  w.Bodies[kPlayerUnit].SegmentCount = 6;
  ComputeSegmentScales(host.Form());
  w.Bodies[kPlayerUnit].Invulnerability = 0;
  PlaceOn(host, p.ScalesPos);
  for (int i = 0; i < 300; ++i) {
    w.Bodies[kPlayerUnit].Invulnerability = 0;
    host.Steps(1);
    for (int e = 1; e <= w.Effects.Count; ++e) ASSERT_NE(w.Effects.Items[e].Kind, 15) << i;
  }
  EXPECT_EQ(w.Bodies[kPlayerUnit].SegmentCount, 6);
  EXPECT_EQ(w.FinaleCountdown, 0);

  w.Bodies[kPlayerUnit].SegmentCount = 12;
  ComputeSegmentScales(host.Form());
  for (int i = 0; i < 40 && w.FinaleCountdown == 0; ++i) host.Steps(1);
  ASSERT_GT(w.FinaleCountdown, 0);
  while (w.FinaleCountdown > 0 && !w.BossBeaten) {
    w.Bodies[kPlayerUnit].Invulnerability = 200; // arriving kol bombs may not end the run
    host.Steps(1);
  }
  EXPECT_EQ(w.BossBeaten, 1);
}

} // namespace
