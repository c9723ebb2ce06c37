/*
 * Exercises enemy movement, patrolling, touching the player and per-step animation, with a fresh
 * arena for each case so that nothing carries over. The earlier tests call one rule at a time
 * (AdvancePatrol, MoveEnemy, TouchHero), while the later ones mostly go through StepEnemy, by
 * arena.Step, where the rules act together. A test adds a unit, overwrites the fields that matter
 * once the spawn has filled them, makes the call and compares the unit, the player's body or the
 * world's counters. The wanted numbers rest on the spawn values and on the arena's friction and
 * heights, so a change to either moves them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemy_fixture.h"
#include "game/enemies.h"
#include "support/named_case.h"

namespace {

using named_case::PrintTo;

// Start and wanted end of one patrol step. States 0 and 1 walk out and back along z, 2 and 3 along
// x; the count rises on the way out, falls on the way back, and ends the leg at 50 or 0.
struct PatrolCase {
  const char* name;
  int32_t state;
  float step;
  TVec3 vel;
  int32_t wantState;
  float wantStep;
  float wantVx, wantVz;
};

class PatrolTest : public ::testing::TestWithParam<PatrolCase> {};

// A phone: Accel 0.003, TopSpeed 0.07, PatrolLength 50; friction 0.9.
TEST_P(PatrolTest, CountsTurnsAndSteers) {
  const PatrolCase& c = GetParam();
  TEnemyArena arena;
  int i = arena.Add(2, {40.5f, 1, 40.5f}, c.state);
  TUnit& u = arena.Unit(i);
  u.PatrolStep = c.step;
  u.Vel = c.vel;
  AdvancePatrol(arena.f, i);
  EXPECT_EQ(u.AiState, c.wantState);
  EXPECT_FLOAT_EQ(u.PatrolStep, c.wantStep);
  EXPECT_NEAR(u.Vel.x, c.wantVx, 1e-7);
  EXPECT_NEAR(u.Vel.z, c.wantVz, 1e-7);
}

// ZOutEndTurnsWithPushX worked through: 49 becomes 50, so state 0 turns to 1 and x is pushed by
// 0.003. The new state then steers: friction acts across the walk, x = (0.02 + 0.003) x 0.9 =
// 0.0207, and z = 0.01 - 0.003 = 0.007. Steering by the old state would give z 0.013. The Spawned
// cases start a way back at count 0, so they turn at once and the count stays 0 instead of falling
// to -1.
INSTANTIATE_TEST_SUITE_P(
    Phases, PatrolTest,
    ::testing::Values(
        PatrolCase{"ZOutMidLeg", 0, 10, {0.02f, 0, 0.01f}, 0, 11, 0.018f, 0.013f},
        PatrolCase{"ZOutCapped", 0, 10, {0, 0, 0.069f}, 0, 11, 0, 0.07f},
        PatrolCase{"ZOutEndTurnsWithPushX", 0, 49, {0.02f, 0, 0.01f}, 1, 50, 0.023f * 0.9f, 0.007f},
        PatrolCase{
            "ZBackEndTurnsWithPushMinusX", 1, 1, {0, 0, -0.02f}, 0, 0, -0.003f * 0.9f, -0.017f},
        PatrolCase{"SpawnedBackTurnsAtOnce", 1, 0, {0, 0, 0}, 0, 0, -0.0027f, 0.003f},
        PatrolCase{"XOutMidLeg", 2, 3, {0.01f, 0, 0.02f}, 2, 4, 0.013f, 0.018f},
        PatrolCase{"XOutEndTurnsWithPushZ", 2, 49, {0.01f, 0, 0}, 3, 50, 0.007f, 0.0027f},
        PatrolCase{"XBackCappedAtMinusTop", 3, 20, {-0.069f, 0, 0}, 3, 19, -0.07f, 0},
        PatrolCase{"SpawnedXBackTurnsAtOnce", 3, 0, {0, 0, 0}, 2, 0, 0.003f, -0.0027f},
        PatrolCase{"StateFourNeverSteers", 4, 7, {0.03f, 0, -0.01f}, 4, 7, 0.03f, -0.01f},
        PatrolCase{"NegativeStateNeverSteers", -1, 7, {0.03f, 0, 0}, -1, 7, 0.03f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The step would bring the centre to z 40.77, still inside its own cell, so the wall at 41 has to
// be noticed ahead of the centre. The stop happens with either flag; the turn from state 0 to 1
// needs patrol to be true.
TEST(MoveEnemy, WallStopsTheAxisAndReversesThePatrolOnly) {
  for (bool patrol : {true, false}) {
    TEnemyArena arena;
    arena.SetCell(40, 41, 12); // a wall three units high
    int i = arena.Add(2, {40.5f, 1, 40.7f}, 0);
    arena.Unit(i).Vel = {0, 0, 0.07f};
    MoveEnemy(arena.f, i, patrol);
    EXPECT_EQ(arena.Unit(i).Vel.z, 0);
    EXPECT_FLOAT_EQ(arena.Unit(i).Pos.z, 40.7f);
    EXPECT_EQ(arena.Unit(i).AiState, patrol ? 1 : 0);
  }
}

// The blocked axis is not the one the patrol walks along, yet the phase still turns. The free z
// axis keeps its move in the same call, 40.5 + 0.01.
TEST(MoveEnemy, SidewaysWallReversesAZWalker) {
  TEnemyArena arena;
  arena.SetCell(41, 40, 12);
  int i = arena.Add(2, {40.7f, 1, 40.5f}, 0);
  arena.Unit(i).Vel = {0.05f, 0, 0.01f};
  MoveEnemy(arena.f, i, true);
  EXPECT_EQ(arena.Unit(i).Vel.x, 0);
  EXPECT_EQ(arena.Unit(i).AiState, 1);
  EXPECT_FLOAT_EQ(arena.Unit(i).Pos.z, 40.51f);
}

// A speed of 0.04 splits into 0.02 forward and 0.02 up. State 0 must survive: a ramp taken for a
// wall would turn the patrol back at its foot.
TEST(MoveEnemy, ClimbsAGentleRampHalfForwardHalfUp) {
  TEnemyArena arena;
  arena.SetCell(40, 41, 5, 7); // rises from 1.0 to 1.5 along z
  int i = arena.Add(2, {40.5f, 1, 40.7f}, 0);
  arena.Unit(i).Vel = {0, 0, 0.04f};
  MoveEnemy(arena.f, i, true);
  EXPECT_FLOAT_EQ(arena.Unit(i).Pos.z, 40.72f);
  EXPECT_FLOAT_EQ(arena.Unit(i).Pos.y, 1.02f);
  EXPECT_EQ(arena.Unit(i).AiState, 0);
}

// The nearness test shifts by the whole velocity, so both axes are blocked; the phase still
// turns once, and the two walk apart instead of pressing into each other for good.
TEST(MoveEnemy, TwoPatrolsWalkingTogetherBothStopAndReverse) {
  TEnemyArena arena;
  int a = arena.Add(2, {40.5f, 1, 40.0f}, 0);
  int b = arena.Add(2, {40.5f, 1, 40.6f}, 1);
  arena.Unit(a).Vel = {0, 0, 0.05f};
  arena.Unit(b).Vel = {0, 0, -0.05f};
  arena.Unit(a).PatrolStep = arena.Unit(b).PatrolStep = 25; // mid-leg
  MoveEnemy(arena.f, a, true);
  MoveEnemy(arena.f, b, true);
  EXPECT_EQ(arena.Unit(a).Vel.z, 0);
  EXPECT_EQ(arena.Unit(b).Vel.z, 0);
  EXPECT_EQ(arena.Unit(a).AiState, 1);
  EXPECT_EQ(arena.Unit(b).AiState, 0);
  // Unit a now counts down from 25 to 20 and b up to 30, so neither leg ends within the five steps
  // and the gap can show the reversed directions.
  arena.Step(a, 5);
  arena.Step(b, 5);
  EXPECT_GT(arena.Unit(b).Pos.z - arena.Unit(a).Pos.z, 0.6f);
}

// Both axes are blocked in a single call. Turning once per blocked axis would take state 0 to 1
// and back to 0, sending the unit into the corner again, so the wanted 1 catches a double turn.
TEST(MoveEnemy, CornerTurnsThePhaseOnce) {
  TEnemyArena arena;
  arena.SetCell(41, 40, 12);
  arena.SetCell(40, 41, 12);
  arena.SetCell(41, 41, 12);
  int i = arena.Add(2, {40.7f, 1, 40.7f}, 0);
  arena.Unit(i).Vel = {0.05f, 0, 0.05f};
  MoveEnemy(arena.f, i, true);
  EXPECT_EQ(arena.Unit(i).Vel.x, 0);
  EXPECT_EQ(arena.Unit(i).Vel.z, 0);
  EXPECT_EQ(arena.Unit(i).AiState, 1);
}

// The second axis asks about other units from where the first axis left the unit, shifted by
// its velocity then: moved on along x, or stopped by a wall with its x speed gone. Another
// unit lies near that point only.
TEST(MoveEnemy, TheSecondAxisAsksAboutUnitsAfterTheFirstAxisMoved) {
  struct TCase {
    const char* name;
    bool wall;   // a wall across x
    float vx;    // the x speed
    float ahead; // the other unit's side along x of the second axis's point
  } const cases[] = {{"MovedOnAlongX", false, 0.3f, 1}, {"StoppedByAWall", true, 0.45f, -1}};
  for (const TCase& c : cases) {
    TEnemyArena arena;
    if (c.wall) arena.SetCell(41, 40, 12);
    const int i = arena.Add(2, {40.5f, 1, 40.5f}, 0);
    const int other = arena.Add(2, {0, 1, 0}, 0);
    const float reach = 2 * arena.Unit(other).Radius;
    const float movedX = c.wall ? 40.5f : 40.5f + c.vx;
    const float askedX = c.wall ? movedX : movedX + c.vx;
    // Placed 0.1 inside the reach of the point the second axis asks about, and outside the reach
    // of the first axis's point: with vx 0.3 that one is x 40.8, which is reach + 0.2 away. The z
    // of 40.55 cancels the unit's own z shift of 0.05, leaving the distance purely along x.
    arena.Unit(other).Pos = {askedX + c.ahead * (reach - 0.1f), 1, 40.55f};
    arena.Unit(i).Vel = {c.vx, 0, 0.05f};
    MoveEnemy(arena.f, i, false);
    EXPECT_EQ(arena.Unit(i).Pos.x, movedX) << c.name;
    EXPECT_EQ(arena.Unit(i).Vel.z, 0) << c.name;
    EXPECT_EQ(arena.Unit(i).Pos.z, 40.5f) << c.name;
  }
}

// An axis at a speed of 0 still moves the unit by 0, which turns -0 into +0 where the axis is
// free; another unit close by blocks both axes and keeps the -0.
TEST(MoveEnemy, StandingStillOnMinusZeroTurnsItToPlusZeroWhereTheAxisIsFree) {
  struct TCase {
    const char* name;
    bool alongX;    // -0 in x, else in z
    bool neighbour; // another unit close by
  } const cases[] = {{"XFree", true, false},
                     {"XNextToAUnit", true, true},
                     {"ZFree", false, false},
                     {"ZNextToAUnit", false, true}};
  for (const TCase& c : cases) {
    TEnemyArena arena;
    const TVec3 at = c.alongX ? TVec3{-0.0f, 1, 40.5f} : TVec3{40.5f, 1, -0.0f};
    const int i = arena.Add(8, at, 0);
    if (c.neighbour) {
      const int other = arena.Add(2, {0, 1, 0}, 0);
      arena.Unit(other).Pos = {at.x + 0.3f, 1, at.z + 0.3f};
    }
    // The speed has to be +0: in floating point -0 + 0 gives +0, while -0 + -0 would stay -0 and
    // hide whether the axis moved.
    arena.Unit(i).Vel = {0, 0, 0};
    MoveEnemy(arena.f, i, false);
    const float moved = c.alongX ? arena.Unit(i).Pos.x : arena.Unit(i).Pos.z;
    // A plain compare takes -0 and +0 as equal, so the sign bit is what tells a move by 0 from no
    // move.
    EXPECT_EQ(std::signbit(moved), c.neighbour) << c.name;
    EXPECT_EQ(moved, 0) << c.name;
  }
}

// 0.01 - 0.05 would be -0.04, which is held at 0. The arena's Floor of -200 plays no part in that
// stop, and the falling speed is left as it was.
TEST(MoveEnemy, FallsFreelyButNeverBelowZero) {
  TEnemyArena arena;
  arena.SetCell(40, 40, 4, 0); // no ground piece
  int i = arena.Add(3, {40.5f, 0.01f, 40.5f});
  arena.Unit(i).Vel = {0, -0.05f, 0};
  MoveEnemy(arena.f, i, true);
  EXPECT_EQ(arena.Unit(i).Pos.y, 0);
  EXPECT_EQ(arena.Unit(i).Vel.y, -0.05f);
}

// One touch of a phone standing at height 0, so offset.y is also the player's height. alive comes
// last with a default of 1, which lets the cases that don't care leave it out.
struct TouchCase {
  const char* name;
  TVec3 offset;   // player minus phone
  TVec3 phoneVel; // only its z part shifts the reach
  float invulnerability;
  int32_t powerTime;
  int32_t wantSegments;
  bool wantDestroyed;
  uint8_t alive = 1;
};

class TouchTest : public ::testing::TestWithParam<TouchCase> {};

// A hurt costs one segment (10 to 9) and leaves the phone; a boosted player keeps all 10, removes
// the phone and scores 100. Blinking is stronger than the boost: with both, nothing happens to
// either side. In ZVelocityBringsItNear the gap of 0.5 is beyond the reach, but 0.5 - 0.2 = 0.3 is
// within it.
TEST_P(TouchTest, HurtsOnlyThroughEveryGuard) {
  const TouchCase& c = GetParam();
  TEnemyArena arena;
  int i = arena.Add(2, {40.5f, 0, 40.5f});
  arena.Player().Pos = {40.5f + c.offset.x, c.offset.y, 40.5f + c.offset.z};
  arena.Unit(i).Vel = c.phoneVel;
  arena.PlayerBody().Invulnerability = c.invulnerability;
  arena.w.PowerTime[TEnemyArena::kPlayer] = c.powerTime;
  arena.Player().Alive = c.alive;
  // A true result means the unit is gone, so slot i must not be read as the phone afterwards; the
  // checks below use the counters instead.
  bool gone = TouchHero(arena.f, i);
  EXPECT_EQ(gone, c.wantDestroyed);
  EXPECT_EQ(arena.PlayerBody().SegmentCount, c.wantSegments);
  EXPECT_EQ(arena.w.UnitCount, c.wantDestroyed ? 1 : 2);
  EXPECT_EQ(arena.w.Score, c.wantDestroyed ? 100 : 0);
}

// Reach is twice the player's radius, 0.42.
INSTANTIATE_TEST_SUITE_P(
    Guards, TouchTest,
    ::testing::Values(
        TouchCase{"Touching", {0.3f, 0, 0}, {}, 0, 0, 9, false},
        TouchCase{"TooFar", {0.5f, 0, 0}, {}, 0, 0, 10, false},
        TouchCase{"ZVelocityBringsItNear", {0, 0, 0.5f}, {0, 0, 0.2f}, 0, 0, 9, false},
        TouchCase{"XVelocityDoesNotCount", {0.5f, 0, 0}, {0.2f, 0, 0}, 0, 0, 10, false},
        TouchCase{"PlayerAboveByRadius", {0.1f, 0.28f, 0}, {}, 0, 0, 10, false},
        TouchCase{"PlayerJustBelowRadius", {0.1f, 0.27f, 0}, {}, 0, 0, 9, false},
        TouchCase{"PlayerBlinking", {0.3f, 0, 0}, {}, 0.5f, 0, 10, false},
        TouchCase{"BoostDestroys", {0.3f, 0, 0}, {}, 0, 1, 10, true},
        TouchCase{"BoostButBlinking", {0.3f, 0, 0}, {}, 0.5f, 3, 10, false},
        TouchCase{"DeadPlayerIsTouchedToo", {0.3f, 0, 0}, {}, 0, 0, 9, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Anim climbs by 1 to 10, where ActState turns to 1, then falls by 1 a step: 13 steps end at 7.
TEST(PhoneStep, TheJawOpensAndClosesOneStepAtATime) {
  TEnemyArena arena;
  int i = arena.Add(2, {40.5f, 1, 40.5f}, 0);
  arena.Step(i, 9);
  EXPECT_EQ(arena.Unit(i).Anim, 9);
  EXPECT_EQ(arena.Unit(i).ActState, 0);
  arena.Step(i);
  EXPECT_EQ(arena.Unit(i).Anim, 10);
  EXPECT_EQ(arena.Unit(i).ActState, 1);
  arena.Step(i, 3);
  EXPECT_EQ(arena.Unit(i).Anim, 7);
}

// Forty steps hold two openings and closings of 20 steps each, hence two clacks. The phone patrols
// along z meanwhile, at most 0.07 a step and so under 2.8 in all, which keeps the near player
// within about 5.73.
TEST(PhoneStep, ClacksOnceInEachClosingHalfWhenThePlayerIsNear) {
  for (float away : {5.0f, 7.0f}) {
    TEnemyArena arena;
    int i = arena.Add(2, {40.5f, 1, 40.5f}, 0);
    arena.Player().Pos = {40.5f + away, 1, 40.5f};
    arena.Step(i, 40);
    EXPECT_EQ(arena.Played("Clack"), away < 6 ? 2 : 0) << away;
  }
}

// Each step adds 15.5 degrees: 23 steps give 356.5, and the 24th gives 372, which wraps to 12 and
// keeps the remainder.
TEST(DiskStep, SpinWrapsPast360NeverOnIt) {
  TEnemyArena arena;
  int i = arena.Add(3, {40.5f, 1, 40.5f}, 0);
  arena.Step(i, 23);
  EXPECT_FLOAT_EQ(arena.Unit(i).Anim, 356.5f);
  arena.Step(i);
  EXPECT_FLOAT_EQ(arena.Unit(i).Anim, 12);
}

// The speed is hypot(0.03, 0.04) = 0.05 and adds 1.5 to the phase, so 18 becomes 19.5. The next
// step would make 21, but the phase restarts at 0 and drops the excess, unlike the disk's spin.
TEST(WalkerStep, WalkPhaseFollowsSpeedAndWraps) {
  TEnemyArena arena;
  int i = arena.Add(6, {40.5f, 1, 40.5f}, 4); // no patrol: keeps its velocity
  arena.Unit(i).Vel = {0.03f, 0, 0.04f};
  arena.Unit(i).Anim = 18;
  arena.Step(i);
  EXPECT_FLOAT_EQ(arena.Unit(i).Anim, 19.5f);
  arena.Step(i);
  EXPECT_EQ(arena.Unit(i).Anim, 0);
}

// Removal moves the last unit into the freed slot, so the index dead names the disk after the
// call. Code that walks the units while stepping them has to allow for that.
TEST(EnemyStep, DeadUnitLeavesQuietlyAndTheLastTakesItsSlot) {
  TEnemyArena arena;
  int dead = arena.Add(2, {40.5f, 1, 40.5f});
  arena.Add(3, {50.5f, 1, 50.5f});
  arena.Unit(dead).Health = 0;
  StepEnemy(arena.f, dead);
  EXPECT_EQ(arena.w.UnitCount, 2);
  EXPECT_EQ(arena.Unit(dead).Kind, 3);
  EXPECT_EQ(arena.w.Score, 0);
  EXPECT_TRUE(arena.host.Sounds.empty());
  EXPECT_EQ(arena.w.Effects.Count, 0);
}

// Compared exactly with 0, so the count has to stop there and not run below it.
TEST(EnemyStep, HurtFlashCountsDownToZero) {
  TEnemyArena arena;
  int i = arena.Add(2, {40.5f, 1, 40.5f});
  arena.w.Bodies[i].Invulnerability = 1.0f;
  arena.Step(i, 3);
  EXPECT_EQ(arena.w.Bodies[i].Invulnerability, 0);
}

// Gravity is GravityStep x Gravity taken off in double, stored once as a float.
TEST(EnemyStep, GravityIsTakenOffInDouble) {
  TEnemyArena arena;
  arena.w.Params().Gravity = 0.8f;
  int i = arena.Add(3, {40.5f, 30, 40.5f});
  float want = 0;
  for (int n = 0; n < 6; ++n) {
    ApplyGravity(arena.f, i);
    // Rounding the product to float first could change the last bit, which the exact compare would
    // show. The rounded value is fed back in each round, as the unit's stored speed is.
    want = static_cast<float>(want - static_cast<double>(arena.f.GravityStep) * 0.8f);
    EXPECT_EQ(arena.Unit(i).Vel.y, want) << n;
  }
}

// The facing follows the motion once a speed is above 0.001 (the float 0.001 is just above).
TEST(EnemyStep, FacesMotionAboveAThousandth) {
  struct TCase {
    TVec3 vel;
    bool turns;
  };
  // The last case has 0.00099 on both axes, a combined speed of about 0.0014, and still must not
  // turn: the limit is applied to each axis, not to the length.
  for (const TCase& c : {TCase{{0.001f, 0, 0}, true}, TCase{{0, 0, -0.001f}, true},
                         TCase{{0.00099f, 0, -0.00099f}, false}}) {
    TEnemyArena arena;
    int i = arena.Add(2, {40.5f, 1, 40.5f});
    // Far enough from each wanted direction that an unturned unit would fail the 0.1 tolerance
    // below.
    arena.Unit(i).Heading = 2.5f;
    arena.Unit(i).Vel = c.vel;
    FaceMotion(arena.f, i);
    const float h = arena.Unit(i).Heading;
    if (!c.turns) {
      EXPECT_EQ(h, 2.5f);
      continue;
    }
    // (cos h, -sin h) points along the velocity.
    const double len = std::hypot(c.vel.x, c.vel.z);
    EXPECT_NEAR(std::cos(h), c.vel.x / len, 0.1) << c.vel.x;
    EXPECT_NEAR(-std::sin(h), c.vel.z / len, 0.1) << c.vel.z;
  }
}

// The unit hangs at 3 over ground at 1, so even gravity alone would show in its height or speed
// after five steps.
TEST(EnemyStep, InertBehavioursTakeNoStep) {
  for (int32_t behaviour : {0, 1, 15, 16, 17}) {
    TEnemyArena arena;
    int i = arena.Add(15, {40.5f, 3, 40.5f});
    arena.Unit(i).Behaviour = behaviour;
    arena.Step(i, 5);
    EXPECT_EQ(arena.Unit(i).Pos.y, 3) << behaviour;
    EXPECT_EQ(arena.Unit(i).Vel.y, 0) << behaviour;
  }
}

// State 4 switches off the steering only: the phone still drops from 1.1 towards the ground at 1,
// and the player 0.3 away, inside the reach of 0.42, still loses a segment.
TEST(EnemyStep, PatrolWithStateFourStillFallsAndHurts) {
  TEnemyArena arena;
  int i = arena.Add(2, {40.5f, 1.1f, 40.5f}, 4);
  arena.Unit(i).Vel = {0.01f, 0, 0};
  arena.Player().Pos = {40.8f, 1, 40.5f};
  arena.Step(i);
  EXPECT_LT(arena.Unit(i).Pos.y, 1.1f);
  EXPECT_EQ(arena.Unit(i).AiState, 4);
  EXPECT_EQ(arena.PlayerBody().SegmentCount, 9);
}

} // namespace
