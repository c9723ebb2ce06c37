// On every generated level the real rules open the exit: near the spawners balls are thrown;
// a creature of 12 segments on the scales opens the teleport, and walking into the teleport
// finishes the level.

#include <gtest/gtest.h>

#include "game/board.h"
#include "game/creature.h"
#include "game/form.h"
#include "game/levels.h"
#include "game/world_lists.h"
#include "gdata_support.h"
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
  StartSampleLevel(host, GetParam());
  TWorld& w = host.World();
  host.Steps(120);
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
