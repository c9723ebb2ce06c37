#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "game/creature.h"
#include "hero_fixture.h"

namespace {

constexpr double kPi = std::numbers::pi;

// True when the step ended before the creature's physics ran.
bool StepEnded(PlayHost& host) {
  host.Hero().Vel = {0.05f, 0.05f, 0.05f};
  const TVec3 before = host.Hero().Pos;
  UpdateUnits(host.Form());
  const TUnit& u = host.Hero();
  return u.Vel.y == 0.05f && u.Pos.x == before.x && u.Pos.z == before.z;
}

} // namespace

struct DeathCase {
  const char* name;
  int32_t piece, height;
  float y, invulnerability;
  uint8_t world6, water;
  bool dies;
};

class CreatureDeath : public ::testing::TestWithParam<DeathCase> {};

TEST_P(CreatureDeath, ThornVoidAndFall) {
  const DeathCase& c = GetParam();
  PlayHost host;
  TWorld& w = host.World();
  w.Cell(30, 30) = {c.height, 0, c.piece, 0};
  w.World6 = c.world6;
  w.Params().HasWater = c.water;
  w.Floor = c.water ? 0 : -200;
  host.Hero().Pos.y = c.y;
  host.Body().Invulnerability = c.invulnerability;
  EXPECT_EQ(StepEnded(host), c.dies);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CreatureDeath,
    ::testing::Values(DeathCase{"OnThorn", 21, 4, 1.3f, 0, 0, 0, true},
                      DeathCase{"AboveThorn", 21, 4, 1.33f, 0, 0, 0, false},
                      DeathCase{"ThornWhileProtected", 21, 4, 1.0f, 0.5f, 0, 0, false},
                      DeathCase{"Void", 0, 0, 0.1f, 0, 1, 0, true},
                      DeathCase{"VoidOutsideWorld6", 0, 0, 0.1f, 0, 0, 0, false},
                      DeathCase{"AboveVoid", 0, 0, 0.2f, 0, 1, 0, false},
                      DeathCase{"VoidWhileProtected", 0, 0, 0.1f, 1, 1, 0, false},
                      DeathCase{"Fall", 0, 0, -8.1f, 2, 0, 0, true},
                      DeathCase{"NotYetFallen", 0, 0, -7.9f, 0, 0, 0, false},
                      DeathCase{"WaterHoldsUp", 0, 0, -8.1f, 2, 0, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CreatureWater, SharksComeAtTheWaterLineAndLeaveOnGround) {
  PlayHost host;
  TWorld& w = host.World();
  w.Params().HasWater = 1;
  w.Floor = 0;
  w.Cell(30, 30) = {0, 0, 0, 0};
  host.Form().MusicPlayer = 1;
  host.Hero().Pos.y = 0.1f;
  UpdateUnits(host.Form());
  EXPECT_EQ(w.SharkAlarm, 1);
  EXPECT_EQ(host.SoundCount("Shark"), 1);
  EXPECT_TRUE(host.Audio.StreamPaused);
  const TVec3 p{30.5f, 0, 30.5f};
  EXPECT_NEAR(w.Sharks[19].X, p.x, 1e-4);
  EXPECT_NEAR(w.Sharks[19].Z, p.z + 12, 1e-4);
  const double a = 2 * kPi * 5 / 19;
  EXPECT_NEAR(w.Sharks[5].X, p.x + 16 * std::sin(a), 1e-4);
  EXPECT_NEAR(w.Sharks[5].Z, p.z + 12 * std::cos(a), 1e-4);
  UpdateUnits(host.Form());
  EXPECT_EQ(host.SoundCount("Shark"), 1);

  w.Cell(30, 30) = {4, 0, 1, 0};
  host.Hero().Pos.y = 1.21f;
  UpdateUnits(host.Form());
  EXPECT_EQ(w.SharkAlarm, 0);
  EXPECT_EQ(host.Audio.StoppedWaves, (std::vector<std::string>{"Shark"}));
  EXPECT_FALSE(host.Audio.StreamPaused);
}

struct HeadingCase {
  float vx, vz;
  double heading;
};

class CreatureHeading : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(CreatureHeading, FacesAlongTheMotion) {
  const HeadingCase& c = GetParam();
  float h = HeadingFromVelocity(c.vx, c.vz);
  EXPECT_GE(h, 0);
  EXPECT_LT(h, 2 * kPi);
  double diff = std::remainder(h - c.heading, 2 * kPi);
  EXPECT_NEAR(diff, 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Directions, CreatureHeading,
                         ::testing::Values(HeadingCase{0.1f, 0, 0}, HeadingCase{0, -0.1f, kPi / 2},
                                           HeadingCase{-0.1f, 0, kPi},
                                           HeadingCase{0, 0.1f, 3 * kPi / 2},
                                           HeadingCase{0.1f, 0.1f, 7 * kPi / 4}));

TEST(CreatureStep, GravityHoverAndTumble) {
  PlayHost host;
  host.Hero().Pos.y = 5;
  UpdateUnits(host.Form());
  EXPECT_FLOAT_EQ(host.Hero().Vel.y, -0.018f);
  host.Body().HoverTime = 3;
  UpdateUnits(host.Form());
  EXPECT_FLOAT_EQ(host.Hero().Vel.y, -0.018f - 0.00018f);
  host.Body().Tumble = 1;
  host.Hero().Heading = 1;
  UpdateUnits(host.Form());
  EXPECT_FLOAT_EQ(host.Hero().Vel.y, -0.018f - 0.00018f - 0.009f);
  EXPECT_FLOAT_EQ(host.Hero().Heading, 1.4f);
}

TEST(CreatureStep, LandingEndsATumble) {
  PlayHost host;
  host.Body().Tumble = 1;
  host.Hero().Pos.y = 1.01f;
  host.Hero().Vel.y = -0.1f;
  UpdateUnits(host.Form());
  EXPECT_EQ(host.Hero().Vel.y, 0);
  EXPECT_EQ(host.Body().Tumble, 0);
  EXPECT_EQ(host.Hero().Pos.y, 1.01f);
}

TEST(CreatureStep, ClampsTheHeadToTheBoard) {
  PlayHost host;
  host.Hero().Pos = {3, 20, 125};
  UpdateUnits(host.Form());
  EXPECT_EQ(host.Hero().Pos.x, 14);
  EXPECT_EQ(host.Hero().Pos.z, 120);
  EXPECT_LE(host.Hero().Pos.y, 14);
}

TEST(CreatureMoves, StepsUpALowLedgeAndStopsAtAWall) {
  for (int32_t height : {5, 8}) {
    PlayHost host;
    for (int z = 0; z < kBoardSize; ++z) host.World().Cell(31, z).Height = height;
    host.Hero().Pos.x = 30.7f;
    host.Hero().Vel = {0.1f, 0, 0};
    const float y = host.Hero().Pos.y;
    UpdateUnits(host.Form());
    if (height == 5) { // 0.25 higher: the step-up point is free
      EXPECT_FLOAT_EQ(host.Hero().Pos.x, 30.75f);
      EXPECT_GT(host.Hero().Pos.y, y);
      EXPECT_EQ(host.Hero().Vel.x, 0.1f);
    } else {
      EXPECT_EQ(host.Hero().Pos.x, 30.7f);
      EXPECT_EQ(host.Hero().Vel.x, 0);
    }
  }
}

TEST(CreatureMoves, ClimbsOverAStandingUnitAtHalfSpeed) {
  // Blocked by a unit, the step-up point is tested against the board only: the creature rises
  // and goes on at half speed until it is out of the unit's reach.
  PlayHost host;
  TWorld& w = host.World();
  const int32_t e = host.AddUnit(2, 31.0f, 30.5f);
  ASSERT_GT(e, 0);
  w.Units[e].Pos.y = host.Hero().Pos.y;
  w.Units[e].Health = 1000; // stomps do not remove it
  w.FreezeDelay[e] = 1000;  // it stands still
  host.Body().Invulnerability = 100;
  host.Hero().Vel.x = 0.1f;
  UpdateUnits(host.Form());
  EXPECT_FLOAT_EQ(host.Hero().Pos.x, 30.55f);
  EXPECT_FLOAT_EQ(host.Hero().Pos.y, 1.21f + 0.05f - 0.018f); // climbed, then gravity
  float x = host.Hero().Pos.x;
  int halfSteps = 1;
  for (int s = 0; s < 40; ++s) {
    host.Hero().Vel.x = 0.1f;
    UpdateUnits(host.Form());
    const float moved = host.Hero().Pos.x - x;
    ASSERT_GT(moved, 0.049f) << "stuck at step " << s;
    halfSteps += moved < 0.075f;
    x = host.Hero().Pos.x;
  }
  EXPECT_GT(x, 31 + 2 * w.Units[e].Radius + 0.21f);
  EXPECT_GE(halfSteps, 10);
  EXPECT_EQ(w.UnitCount, 2);
}

TEST(CreatureMoves, StompHurtsAndBounces) {
  struct Case {
    float above;
    uint8_t tumble;
    float health;
    bool stomps;
  };
  for (const Case& c : {Case{0.4f, 0, 70, true}, Case{0.4f, 0, 15, true}, Case{0.25f, 0, 70, false},
                        Case{0.4f, 1, 70, false}}) {
    PlayHost host;
    TWorld& w = host.World();
    host.Hero().Pos.y = 3;
    const TVec3 p = host.Hero().Pos;
    int32_t e = host.AddUnit(2, p.x, p.z);
    ASSERT_GT(e, 0);
    w.Units[e].Pos.y = p.y - c.above;
    w.Units[e].Health = c.health;
    host.Body().Tumble = c.tumble;
    host.Body().Invulnerability = 100; // the phone's touch does not hurt
    UpdateUnits(host.Form());
    EXPECT_EQ(host.Hero().Vel.y == 0.1f, c.stomps);
    if (c.health > 20) {
      EXPECT_EQ(w.Units[e].Health, c.stomps ? c.health - 20 : c.health);
    }
    EXPECT_EQ(w.UnitCount, c.stomps && c.health <= 20 ? 1 : 2);
    EXPECT_EQ(host.SoundCount("Shpok"), c.stomps && c.health > 20 ? 1 : 0);
  }
}

TEST(CreatureMoves, BoostKillEndsThePassBeforeTheStomp) {
  PlayHost host;
  TWorld& w = host.World();
  host.Hero().Pos.y = 3;
  const TVec3 p = host.Hero().Pos;
  int32_t e = host.AddUnit(2, p.x, p.z);
  w.Units[e].Pos.y = p.y - 0.4f;
  w.PowerTime[1] = 3;
  UpdateUnits(host.Form());
  EXPECT_EQ(w.UnitCount, 1);
  EXPECT_NE(host.Hero().Vel.y, 0.1f); // destroyed, not stomped
}

TEST(UnitPass, FrozenUnitsWaitTheirTurn) {
  PlayHost host;
  host.Hero().Pos.y = 5;
  host.World().FreezeDelay[1] = 2;
  UpdateUnits(host.Form());
  EXPECT_EQ(host.World().FreezeDelay[1], 1);
  EXPECT_EQ(host.Hero().Vel.y, 0);
  UpdateUnits(host.Form());
  UpdateUnits(host.Form());
  EXPECT_LT(host.Hero().Vel.y, 0);
}

TEST(UnitPass, AUnitMovedIntoAFreedSlotAheadRunsInItsNewSlot) {
  // Visiting slot i counts its FreezeDelay down, whichever unit stands there.
  PlayHost host;
  TWorld& w = host.World();
  const TVec3 p = host.Hero().Pos;
  const int32_t licked = host.AddUnit(2, p.x + 0.1f, p.z);
  const int32_t last = host.AddUnit(2, p.x + 6, p.z);
  ASSERT_EQ(licked, 2);
  ASSERT_EQ(last, 3);
  w.Units[licked].Pos.y = p.y;
  w.Units[licked].Health = 1;
  w.FreezeDelay[2] = w.FreezeDelay[3] = 5;
  host.Body().Invulnerability = 100;
  host.Hero().ActState = 1;
  UpdateUnits(host.Form());
  ASSERT_EQ(w.UnitCount, 2);
  EXPECT_EQ(w.Units[2].Pos.x, p.x + 6); // the last unit fills the hole
  EXPECT_EQ(w.FreezeDelay[2], 4);       // and is visited there in the same pass
  EXPECT_EQ(w.FreezeDelay[3], 5);       // the emptied slot is not
}

TEST(CreatureBody, SegmentsFollowAndRestOnTheGround) {
  PlayHost host;
  TUnitBody& body = host.Body();
  body.SegmentCount = 6;
  for (int k = 1; k <= 6; ++k) body.Segment(k).Pos = {20.0f + k, 3, 30.5f};
  ComputeSegmentScales(host.Form());
  for (int s = 0; s < 300; ++s) UpdateUnits(host.Form());
  const TVec3 head = host.Hero().Pos;
  EXPECT_NEAR(body.Segment(1).Pos.x, head.x - 1.4f * 0.21f, 1e-3);
  for (int k = 2; k <= 6; ++k) {
    const TVec3& s = body.Segment(k).Pos;
    EXPECT_LT(Distance(s, body.Segment(k - 1).Pos), 0.21f) << k;
    EXPECT_GE(s.y, 0.98f);
    EXPECT_LE(s.y, 1.0f);
  }
}

TEST(CreatureBody, SegmentScalesAndRemoval) {
  PlayHost host;
  TUnitBody& body = host.Body();
  body.SegmentCount = 0;
  body.Segment(1).Scale = 7;
  ComputeSegmentScales(host.Form());
  EXPECT_EQ(body.Segment(1).Scale, 7);
  body.SegmentCount = 1;
  ComputeSegmentScales(host.Form());
  EXPECT_EQ(body.Segment(1).Scale, 0.5f);
  body.SegmentCount = 4;
  ComputeSegmentScales(host.Form());
  EXPECT_FLOAT_EQ(body.Segment(1).Scale, 0.95f);
  EXPECT_FLOAT_EQ(body.Segment(2).Scale, 0.8f);
  EXPECT_FLOAT_EQ(body.Segment(3).Scale, 0.65f);
  EXPECT_EQ(body.Segment(4).Scale, 0.5f);

  for (int k = 1; k <= 4; ++k) body.Segment(k).Pos.x = static_cast<float>(k);
  RemoveFirstSegment(host.Form());
  EXPECT_EQ(body.SegmentCount, 3);
  EXPECT_EQ(body.Segment(1).Pos.x, 2);
  EXPECT_EQ(body.Segment(3).Pos.x, 4);
  EXPECT_EQ(body.Segment(3).Scale, 0.5f);
}
