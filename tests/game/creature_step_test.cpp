/*
 * Builds a small world around one hero, runs the unit pass on it and checks what a single step
 * does to the hero, to other units and to the segments trailing behind. Outside the heading table,
 * which calls HeadingFromVelocity alone, a test starts from a fresh PlayHost, writes positions,
 * cells and timers straight into it and reads the same objects back after UpdateUnits. The hero
 * stands in unit slot 1, so the first unit added lands in slot 2. Positions, heights and timers
 * are often picked to sit just on either side of a limit. ComputeSegmentScales is called after a
 * body is laid out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "game/creature.h"
#include "hero_fixture.h"
#include "support/named_case.h"

namespace {

constexpr double kPi = std::numbers::pi;

// True when the step ended before the creature's physics ran.
bool StepEnded(PlayHost& host) {
  // A step that reaches the physics pulls Vel.y down by gravity and moves x and z, so exact
  // equality on these three values shows that the step stopped before it. The speed must not be
  // zero, or an unmoved x and z would prove nothing.
  host.Hero().Vel = {0.05f, 0.05f, 0.05f};
  const TVec3 before = host.Hero().Pos;
  UpdateUnits(host.Form());
  const TUnit& u = host.Hero();
  return u.Vel.y == 0.05f && u.Pos.x == before.x && u.Pos.z == before.z;
}

} // namespace

using named_case::PrintTo;

struct DeathCase {
  const char* name;
  int32_t piece, height;
  float y, invulnerability;
  uint8_t world6, water;
  bool dies;
  bool quiet = false; // no sound and no burst
};

class CreatureDeath : public ::testing::TestWithParam<DeathCase> {};

TEST_P(CreatureDeath, ThornVoidAndFall) {
  const DeathCase& c = GetParam();
  PlayHost host;
  TWorld& w = host.World();
  // The cell takes the height first and the piece third, while DeathCase lists the piece before
  // the height. OnThorn's 21, 4 therefore becomes {4, 0, 21, 0}.
  w.Cell(30, 30) = {c.height, 0, c.piece, 0};
  w.World6 = c.world6;
  w.Params().HasWater = c.water;
  // Without water the floor lies at -200, far below the -8.1 of the Fall row. With water it lies
  // at 0, above that height, and the same hero survives.
  w.Floor = c.water ? 0 : -200;
  host.Hero().Pos.y = c.y;
  host.Body().Invulnerability = c.invulnerability;
  EXPECT_EQ(StepEnded(host), c.dies);
  EXPECT_EQ(host.Hero().Alive, c.dies ? 0 : 1);
  // A loud death plays one "Shpok" and adds 35 effects. The fall is the one deadly row without
  // either, so the quiet flag separates it from the rest.
  const bool loud = c.dies && !c.quiet;
  EXPECT_EQ(host.SoundCount("Shpok"), loud ? 1 : 0);
  EXPECT_EQ(w.Effects.Count, loud ? 35 : 0);
}

// The rows bracket each limit: the thorn kills at 1.3 but not at 1.33, the void at 0.1 but not at
// 0.2, the fall at -8.1 but not at -7.9. Protection saves the hero from the thorn and the void but
// not from the fall, as the Fall row dies with 2 left.
INSTANTIATE_TEST_SUITE_P(
    Table, CreatureDeath,
    ::testing::Values(DeathCase{"OnThorn", 21, 4, 1.3f, 0, 0, 0, true},
                      DeathCase{"AboveThorn", 21, 4, 1.33f, 0, 0, 0, false},
                      DeathCase{"ThornWhileProtected", 21, 4, 1.0f, 0.5f, 0, 0, false},
                      DeathCase{"Void", 0, 0, 0.1f, 0, 1, 0, true},
                      DeathCase{"VoidOutsideWorld6", 0, 0, 0.1f, 0, 0, 0, false},
                      DeathCase{"AboveVoid", 0, 0, 0.2f, 0, 1, 0, false},
                      DeathCase{"VoidWhileProtected", 0, 0, 0.1f, 1, 1, 0, false},
                      DeathCase{"Fall", 0, 0, -8.1f, 2, 0, 0, true, true},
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
  // The sharks are placed by angle on an ellipse, 16 wide along x and 12 along z, with 19 slots to
  // a turn. Shark 19 is at a full turn, so it sits straight ahead at z + 12. Shark 5 is at about
  // 1.653 radians, which gives roughly x 46.45 and z 29.51.
  const double a = 2 * kPi * 5 / 19;
  EXPECT_NEAR(w.Sharks[5].X, p.x + 16 * std::sin(a), 1e-4);
  EXPECT_NEAR(w.Sharks[5].Z, p.z + 12 * std::cos(a), 1e-4);
  UpdateUnits(host.Form());
  // SoundCount is a running total, so 1 after the second step means the sound came with the start
  // of the alarm and was not repeated while it lasted.
  EXPECT_EQ(host.SoundCount("Shark"), 1);

  // A height unit is 0.25, so height 4 puts the ground at 1 and the hero at 1.21 stands on it. One
  // step there must undo the whole alarm: the flag, the wave and the paused stream.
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

// GoogleTest finds this overload through the argument's type and prints the velocity of a failing
// case instead of its raw bytes.
void PrintTo(const HeadingCase& c, std::ostream* os) {
  *os << "velocity " << c.vx << " " << c.vz;
}

class CreatureHeading : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(CreatureHeading, FacesAlongTheMotion) {
  const HeadingCase& c = GetParam();
  float h = HeadingFromVelocity(c.vx, c.vz);
  EXPECT_GE(h, 0);
  EXPECT_LT(h, 2 * kPi);
  // The remainder folds the difference into -pi to pi, so a heading just short of a full turn
  // still counts as close to 0: 6.2831 against 0 gives about -0.0001, not 6.2831.
  double diff = std::remainder(h - c.heading, 2 * kPi);
  EXPECT_NEAR(diff, 0, 1e-3);
}

// The heading grows from +x towards -z, so moving along -z is pi / 2 and moving along +z is 3 pi /
// 2. The diagonal (0.1, 0.1) would be -pi / 4 and is wrapped to 7 pi / 4 to stay in range.
INSTANTIATE_TEST_SUITE_P(Directions, CreatureHeading,
                         ::testing::Values(HeadingCase{0.1f, 0, 0}, HeadingCase{0, -0.1f, kPi / 2},
                                           HeadingCase{-0.1f, 0, kPi},
                                           HeadingCase{0, 0.1f, 3 * kPi / 2},
                                           HeadingCase{0.1f, 0.1f, 7 * kPi / 4}));

TEST(CreatureStep, ProtectionRunsOutByHalfAStep) {
  PlayHost host;
  host.Body().Invulnerability = 1.2f;
  // Each step takes 0.5, and the last part is cut off at zero: 1.2, 0.7, 0.2, then 0 instead of
  // -0.3. The fourth value checks that it stays there.
  const float want[] = {0.7f, 0.2f, 0, 0};
  for (float w : want) {
    UpdateUnits(host.Form());
    EXPECT_NEAR(host.Body().Invulnerability, w, 1e-6);
  }
}

TEST(CreatureStep, GravityHoverAndTumble) {
  PlayHost host;
  // At y 5 the hero is clear of the ground, so Vel.y shows the pull alone. The pull is 0.018 a
  // step, a hundredth of that while hovering, and 0.009 in a tumble. The tumble's value applies
  // even though the hover time set one step earlier has not been cleared here.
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
  // A tumble also spins the hero by 0.4 a step, from 1 to 1.4.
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
  // A blocked fall is dropped whole: y keeps its exact old value and is not moved to the ground
  // surface, while the speed is cleared.
  EXPECT_EQ(host.Hero().Pos.y, 1.01f);
}

TEST(CreatureStep, ClampsTheHeadToTheBoard) {
  PlayHost host;
  // All three axes start outside the board at once: x is brought up to 14, z down to 120, and y
  // from 20 to no more than 14. The height is checked as a bound, since a step also applies
  // vertical motion.
  host.Hero().Pos = {3, 20, 125};
  UpdateUnits(host.Form());
  EXPECT_EQ(host.Hero().Pos.x, 14);
  EXPECT_EQ(host.Hero().Pos.z, 120);
  EXPECT_LE(host.Hero().Pos.y, 14);
}

TEST(CreatureMoves, StepsUpALowLedgeAndStopsAtAWall) {
  // Cell 31 of the moving axis is raised; the creature stands 0.2 before it, at 30.7 or 30.3.
  struct Case {
    bool alongZ;
    float v;
  };
  for (const Case& c : {Case{false, 0.1f}, Case{true, 0.1f}, Case{true, -0.1f}}) {
    for (int32_t height : {5, 8}) {
      PlayHost host;
      TWorld& w = host.World();
      const int cell = c.v > 0 ? 31 : 29;
      // The whole row or column is raised, not just the cell ahead, so that points tested to the
      // side of the hero meet the same height.
      for (int k = 0; k < kBoardSize; ++k)
        (c.alongZ ? w.Cell(k, cell) : w.Cell(cell, k)).Height = height;
      TUnit& u = host.Hero();
      const float at = c.v > 0 ? 30.7f : 30.3f;
      if (c.alongZ) {
        u.Pos.z = at;
        u.Vel.z = c.v;
      } else {
        u.Pos.x = at;
        u.Vel.x = c.v;
      }
      // The lambda reads through the reference u, so the same call gives the position before and
      // after the step.
      auto pos = [&] { return c.alongZ ? u.Pos.z : u.Pos.x; };
      const float start = pos(), y = u.Pos.y;
      UpdateUnits(host.Form());
      const float v = c.alongZ ? u.Vel.z : u.Vel.x;
      if (height == 5) { // 0.25 higher: the step-up point is free
        // A step up covers half the normal distance but keeps the full speed: from 30.7 at speed
        // 0.1 the hero gets to 30.75, not 30.8.
        EXPECT_FLOAT_EQ(pos(), start + c.v / 2) << c.alongZ;
        EXPECT_GT(u.Pos.y, y);
        EXPECT_EQ(v, c.v);
      } else {
        // Height 8 is a full 1.0 above the hero's ground, too much to step up. The move is refused
        // entirely and the speed along that axis is cleared.
        EXPECT_EQ(pos(), start) << c.alongZ;
        EXPECT_EQ(v, 0);
      }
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
  // Touching the unit must not hurt the hero during the climb. The 41 steps use up 20.5 of this,
  // so protection lasts to the end.
  host.Body().Invulnerability = 100;
  host.Hero().Vel.x = 0.1f;
  UpdateUnits(host.Form());
  EXPECT_FLOAT_EQ(host.Hero().Pos.x, 30.55f);
  EXPECT_FLOAT_EQ(host.Hero().Pos.y, 1.21f + 0.05f - 0.018f); // climbed, then gravity
  float x = host.Hero().Pos.x;
  int halfSteps = 1;
  for (int s = 0; s < 40; ++s) {
    // The speed is set again before each step, so the distance moved tells only whether the step
    // was a full 0.1 or a half 0.05.
    host.Hero().Vel.x = 0.1f;
    UpdateUnits(host.Form());
    const float moved = host.Hero().Pos.x - x;
    ASSERT_GT(moved, 0.049f) << "stuck at step " << s;
    // The limit 0.075 lies midway between a half and a full step, and the comparison adds 1 or 0.
    // The count starts at 1 for the half step already taken above.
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
  // The pairs isolate one condition each: 0.4 above stomps and 0.25 does not, and a tumbling hero
  // does not stomp even from 0.4. Health 15 is less than the 20 a stomp takes, so that unit is
  // removed.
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
    w.FreezeDelay[e] = 5;              // and its own step does not count its flash down
    UpdateUnits(host.Form());
    // The bounce sets Vel.y to exactly 0.1, a value that falling does not produce here, so it
    // serves as the sign of a stomp.
    EXPECT_EQ(host.Hero().Vel.y == 0.1f, c.stomps);
    // A unit with 20 or less is removed by the stomp and its slot no longer holds it, so its
    // fields are read only for the stronger units.
    if (c.health > 20) {
      EXPECT_EQ(w.Bodies[e].Invulnerability, c.stomps ? 4.0f : 0.0f);
    }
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
  // From 0.4 above, the hero would stomp this unit, as the test before shows. The missing bounce
  // therefore means the boost removed it first.
  w.Units[e].Pos.y = p.y - 0.4f;
  w.PowerTime[1] = 3;
  UpdateUnits(host.Form());
  EXPECT_EQ(w.UnitCount, 1);
  EXPECT_NE(host.Hero().Vel.y, 0.1f); // destroyed, not stomped
}

struct RangeCase {
  const char* name;
  float heroY, dx, dz;
  int32_t state;
  bool runs;
};

class UnitPassRange : public ::testing::TestWithParam<RangeCase> {};

// A unit runs only while trunc(hero y) + 15 is greater than its distance (any in the editor).
TEST_P(UnitPassRange, UnitsRunWithinTheActivationRange) {
  const RangeCase& c = GetParam();
  PlayHost host;
  TWorld& w = host.World();
  w.GameState = c.state;
  host.Hero().Pos.y = c.heroY;
  const TVec3 p = host.Hero().Pos;
  const int32_t e = host.AddUnit(2, p.x + c.dx, p.z + c.dz);
  ASSERT_GT(e, 0);
  w.Units[e].Pos.y = p.y;
  UpdateUnits(host.Form());
  EXPECT_EQ(w.Units[e].PatrolStep, c.runs ? 1 : 0); // a running phone counts its patrol
}

// At y 1.21 the limit is 1 + 15 = 16, so 15.99 runs and 16.01 does not. At y 2.5 it is 2 + 15 =
// 17, which lets 16.95 in. In the editor even 40 runs.
INSTANTIATE_TEST_SUITE_P(
    Table, UnitPassRange,
    ::testing::Values(
        RangeCase{"InsideAlongX", 1.21f, 15.99f, 0, TGameState::Game, true},
        RangeCase{"OutsideAlongX", 1.21f, 16.01f, 0, TGameState::Game, false},
        RangeCase{"InsideAlongMinusZ", 1.21f, 0, -15.99f, TGameState::Game, true},
        RangeCase{"OutsideAlongMinusZ", 1.21f, 0, -16.01f, TGameState::Game, false},
        RangeCase{"HigherHeroReachesFarther", 2.5f, 16.95f, 0, TGameState::Game, true},
        RangeCase{"EditorRunsEveryUnit", 1.21f, 40, 0, TGameState::LevelEditor, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CreatureMoves, BoostKillsWithinFiveRadii) {
  // 5 x 0.21 = 1.05, on each axis.
  struct Case {
    float dx, dz;
    bool killed;
  };
  for (const Case& c : {Case{1.04f, 0, true}, Case{1.06f, 0, false}, Case{0, -1.04f, true},
                        Case{-1.06f, 0, false}}) {
    PlayHost host;
    TWorld& w = host.World();
    const TVec3 p = host.Hero().Pos;
    const int32_t e = host.AddUnit(2, p.x + c.dx, p.z + c.dz);
    ASSERT_GT(e, 0);
    w.Units[e].Pos.y = p.y;
    // Freezing the unit keeps it at the exact distance under test. It does not shield it from the
    // boost, which acts in the hero's own step.
    w.FreezeDelay[e] = 10;
    w.PowerTime[1] = 3;
    UpdateUnits(host.Form());
    EXPECT_EQ(w.UnitCount, c.killed ? 1 : 2) << c.dx << " " << c.dz;
  }
}

TEST(UnitPass, FrozenUnitsWaitTheirTurn) {
  PlayHost host;
  host.Hero().Pos.y = 5;
  host.World().FreezeDelay[1] = 2;
  UpdateUnits(host.Form());
  EXPECT_EQ(host.World().FreezeDelay[1], 1);
  EXPECT_EQ(host.Hero().Vel.y, 0);
  // The first step only counted the delay from 2 to 1. Two more steps are run before gravity is
  // checked, so the test does not fix whether the hero moves in the step that reaches 0 or in the
  // next.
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
  // Equal delays make visits countable: a slot visited once reads 4 and a skipped one reads 5.
  // They also hold the last unit still, so its x can be compared exactly.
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
  // Segment 1 settles 1.4 x 0.21 = 0.294 behind the head, at about x 30.206, while the later ones
  // need only lie within 0.21 of the one ahead.
  EXPECT_NEAR(body.Segment(1).Pos.x, head.x - 1.4f * 0.21f, 1e-3);
  for (int k = 2; k <= 6; ++k) {
    const TVec3& s = body.Segment(k).Pos;
    EXPECT_LT(Distance(s, body.Segment(k - 1).Pos), 0.21f) << k;
    EXPECT_GE(s.y, 0.98f);
    EXPECT_LE(s.y, 1.0f);
  }
}

struct FirstSegmentCase {
  const char* name;
  float heading, vx;
  float dx, dz; // where segment 1, starting at the head, ends after one step
};

class CreatureFirstSegment : public ::testing::TestWithParam<FirstSegmentCase> {};

// It moves 0.7 + speed of the way to 1.4 x 0.21 = 0.294 behind the head.
TEST_P(CreatureFirstSegment, AimsBehindTheHead) {
  const FirstSegmentCase& c = GetParam();
  PlayHost host;
  host.Hero().Heading = c.heading;
  host.Hero().Vel.x = c.vx;
  // This is a copy from before the step. In the running case the offset is 0.8 x 0.294 = 0.2352
  // from that old place, with nothing added for the head's own travel.
  const TVec3 head = host.Hero().Pos;
  TUnitBody& body = host.Body();
  body.SegmentCount = 1;
  body.Segment(1).Pos = head;
  ComputeSegmentScales(host.Form());
  UpdateUnits(host.Form());
  EXPECT_NEAR(body.Segment(1).Pos.x - head.x, c.dx, 1e-5);
  EXPECT_NEAR(body.Segment(1).Pos.z - head.z, c.dz, 1e-4); // the heading's jitter
}

INSTANTIATE_TEST_SUITE_P(Headings, CreatureFirstSegment,
                         ::testing::Values(FirstSegmentCase{"FacingPlusX", 0, 0, -0.2058f, 0},
                                           FirstSegmentCase{"FacingMinusZ", kPi / 2, 0, 0, 0.2058f},
                                           FirstSegmentCase{"FacingMinusX", kPi, 0, 0.2058f, 0},
                                           FirstSegmentCase{"FacingPlusZ", 3 * kPi / 2, 0, 0,
                                                            -0.2058f},
                                           FirstSegmentCase{"RunningPlusX", 0, 0.1f, -0.2352f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CreatureBody, OneStepOfRiseAndFollow) {
  // The head hangs at y 3: segment 1 rises at most 0.5 of the way; segment 2 follows it in ten
  // passes, a tenth of the height gap (at most 0.1) and 0.03 of the way while apart.
  PlayHost host;
  host.Hero().Pos.y = 3;
  TUnitBody& body = host.Body();
  body.SegmentCount = 2;
  body.Segment(1).Pos = {30, 1, 30.5f};
  body.Segment(2).Pos = {29, 1, 30.5f};
  ComputeSegmentScales(host.Form());
  UpdateUnits(host.Form());
  // The target is 30.5 - 0.294 = 30.206, and the segment covers 0.7 of the 0.206 to it: 30 +
  // 0.1442.
  EXPECT_FLOAT_EQ(body.Segment(1).Pos.x, 30.1441994f);
  EXPECT_FLOAT_EQ(body.Segment(1).Pos.y, 2.0f);
  EXPECT_FLOAT_EQ(body.Segment(1).Pos.z, 30.5f);
  // Ten passes of 0.03 leave 0.97 to the tenth, about 0.737, of the 1.1442 gap to segment 1, so
  // segment 2 covers about 0.3004.
  EXPECT_FLOAT_EQ(body.Segment(2).Pos.x, 29.3004398f);
  EXPECT_FLOAT_EQ(body.Segment(2).Pos.y, 1.51828706f);
  EXPECT_FLOAT_EQ(body.Segment(1).VelY, -0.018f); // in the air, it starts to fall
}

// Segment 3 rests close behind segment 2 through the first pass; segment 2 goes on pulling
// away in the passes after, and segment 3 starts to follow it there.
TEST(CreatureBody, ARestingSegmentFollowsOnceTheOneAheadPullsAway) {
  PlayHost host;
  TUnitBody& body = host.Body();
  body.SegmentCount = 3;
  body.Segment(1).Pos = {30, 1, 30.5f};
  // Segment 1 comes to about 30.144, so the first pass moves segment 2 by 0.03 x 5.144, about
  // 0.154, and the 0.01 gap behind it widens to about 0.164.
  body.Segment(2).Pos = {25, 1, 30.5f};
  body.Segment(3).Pos = {24.99f, 1, 30.5f};
  ComputeSegmentScales(host.Form());
  UpdateUnits(host.Form());
  EXPECT_GT(body.Segment(3).Pos.x, 25.0f); // from 24.99
}

TEST(CreatureBody, SegmentScalesAndRemoval) {
  PlayHost host;
  TUnitBody& body = host.Body();
  body.SegmentCount = 0;
  // The odd value 7 shows that a body without segments has no scale written, not even in slot 1.
  body.Segment(1).Scale = 7;
  ComputeSegmentScales(host.Form());
  EXPECT_EQ(body.Segment(1).Scale, 7);
  body.SegmentCount = 1;
  ComputeSegmentScales(host.Form());
  EXPECT_EQ(body.Segment(1).Scale, 0.5f);
  body.SegmentCount = 4;
  ComputeSegmentScales(host.Form());
  // Segment k of n gets 1.1 - 0.6 k / n, so four segments go down by 0.15 each and the last is
  // 0.5. With a single segment the same rule gives 0.5 at once.
  EXPECT_FLOAT_EQ(body.Segment(1).Scale, 0.95f);
  EXPECT_FLOAT_EQ(body.Segment(2).Scale, 0.8f);
  EXPECT_FLOAT_EQ(body.Segment(3).Scale, 0.65f);
  EXPECT_EQ(body.Segment(4).Scale, 0.5f);

  // Each x is set to the segment's own number, so the values afterwards show which segment moved
  // where: slot 1 holds the old second and slot 3 the old fourth.
  for (int k = 1; k <= 4; ++k) body.Segment(k).Pos.x = static_cast<float>(k);
  RemoveFirstSegment(host.Form());
  EXPECT_EQ(body.SegmentCount, 3);
  EXPECT_EQ(body.Segment(1).Pos.x, 2);
  EXPECT_EQ(body.Segment(3).Pos.x, 4);
  EXPECT_EQ(body.Segment(3).Scale, 0.5f);
}
