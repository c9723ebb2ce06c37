/*
 * Runs the robot (kind 12), the turret (13) and the boss (14) step by step in a small arena and
 * checks what they do to the shared world. The tests place a unit and the player, set the state,
 * heading or Anim that matters, step the unit, and then read its record, the effect list and the
 * sounds played. They cover firing cycles and laser aim, state changes by distance, turn rates,
 * falling and the hurt flash, and the boss's smoke. Effects and units are numbered from 1, and the
 * player is itself a unit, so one enemy makes a UnitCount of 2.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "enemy_fixture.h"
#include "game/enemies.h"
#include "game/random.h"
#include "support/named_case.h"

namespace {

int EffectsOfKind(const TWorld& w, int32_t kind) {
  int n = 0;
  // The list is 1-based, so the loop runs up to and including Count; each comparison adds 0 or 1.
  for (int e = 1; e <= w.Effects.Count; ++e) n += w.Effects.Items[e].Kind == kind;
  return n;
}

using named_case::PrintTo;

struct FiringCase {
  const char* name;
  int32_t kind, state;
  float playerDistance;
  int32_t finale; // FinaleCountdown
  bool withBoss;
  int steps;
  // Expected shots, each of two lasers and one sound. With 0 pairs the colour isn't looked at, so
  // those cases leave it empty.
  int pairs;
  int32_t laserKind;
  TColor4 color;
};

class FiringCycleTest : public ::testing::TestWithParam<FiringCase> {};

TEST_P(FiringCycleTest, FiresTheLaserPairsOfItsCycle) {
  const FiringCase& c = GetParam();
  TEnemyArena arena;
  arena.SetCell(40, 40, 4);
  int i = arena.Add(c.kind, {40.5f, 1, 40.5f}, c.state);
  // 0.6 and 0.8 are the sides of a right triangle with hypotenuse 1, so the player stands exactly
  // playerDistance away: 5 gives offsets of 3 and 4. The state tests below place the player the
  // same way.
  arena.Player().Pos = {40.5f + 0.6f * c.playerDistance, 1, 40.5f + 0.8f * c.playerDistance};
  if (c.withBoss) arena.Add(14, {44.5f, 1, 37.5f});
  arena.w.FinaleCountdown = c.finale;
  arena.Step(i, c.steps);
  EXPECT_EQ(EffectsOfKind(arena.w, c.laserKind), 2 * c.pairs);
  // The total equals the count of the laser kind, so the unit added no other effect while firing.
  EXPECT_EQ(arena.w.Effects.Count, 2 * c.pairs);
  EXPECT_EQ(arena.Played("Laser"), c.pairs);
  if (c.pairs > 0) {
    const TEffect& e = arena.w.Effects.Items[1];
    EXPECT_FLOAT_EQ(e.Color.r, c.color.r);
    EXPECT_FLOAT_EQ(e.Color.g, c.color.g);
    EXPECT_FLOAT_EQ(e.Color.b, c.color.b);
    EXPECT_FLOAT_EQ(e.Size, 0.25f);
    EXPECT_EQ(e.Life, c.kind == 12 ? 70 : 150);
  }
}

// 72 steps are two robot cycles but a single turret cycle, hence two pairs and one; 144 steps give
// the turret its second. In the finale the target is the boss: the turret fires with the player 40
// away, yet not at all without a boss, even though the player is only 5 away.
INSTANTIATE_TEST_SUITE_P(
    Cycles, FiringCycleTest,
    ::testing::Values(
        // The robot cycle is 36 steps, the window 20..29 meets Anim 20 once.
        FiringCase{"RobotAttacking", 12, 2, 3, 0, false, 72, 2, 14, {1, 0.6f, 0.3f, 1}},
        FiringCase{
            "RobotAttackingFirstPairAtStepThree", 12, 2, 3, 0, false, 3, 1, 14, {1, 0.6f, 0.3f, 1}},
        FiringCase{"RobotIdleNeverFires", 12, 0, 9, 0, false, 72, 0, 14, {}},
        // The turret cycle is 72 steps: hunting fires at Anim 20 only.
        FiringCase{"TurretHunting", 13, 1, 5, 0, false, 72, 1, 15, {0.2f, 1, 0.2f, 1}},
        FiringCase{"TurretHuntingTwoCycles", 13, 1, 5, 0, false, 144, 2, 15, {0.2f, 1, 0.2f, 1}},
        // The finale fires at Anim 20 and 25 whatever the player's distance.
        FiringCase{"TurretFinaleAtTheBoss", 13, 0, 40, 500, true, 72, 2, 15, {1, 0.8f, 0.2f, 1}},
        FiringCase{"TurretFinaleWithoutBoss", 13, 1, 5, 500, false, 72, 0, 15, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lasers, LeaveFromBothSidesAlongTheHeading) {
  TEnemyArena arena;
  int i = arena.Add(12, {40.5f, 1, 40.5f});
  arena.Unit(i).Heading = 0.5f;
  // Offsets 3 and 4 make the horizontal distance 5. The direction to the player is atan2(3, 4),
  // about 0.64, which differs from the heading of 0.5, so the test can tell which of the two the
  // lasers follow.
  arena.Player().Pos = {43.5f, 2.4f, 44.5f}; // 5 away, 1.4 higher
  FireTwinLasers(arena.f, i, TEnemyArena::kPlayer, 14, {1, 0.6f, 0.3f, 1}, 70);
  ASSERT_EQ(arena.w.Effects.Count, 2);
  // The first laser starts a quarter turn to the plus side of the heading and the second to the
  // minus side, both 0.3 from the unit's centre.
  const double h = 0.5, sides[2] = {h + M_PI / 2, h - M_PI / 2};
  for (int n = 0; n < 2; ++n) {
    const TEffect& e = arena.w.Effects.Items[n + 1];
    EXPECT_NEAR(e.Pos.x, 40.5 + 0.3 * std::sin(sides[n]), 1e-5);
    EXPECT_NEAR(e.Pos.z, 40.5 + 0.3 * std::cos(sides[n]), 1e-5);
    // The start height is 0.6 above the unit with a small spread, so it is checked as a range.
    EXPECT_GE(e.Pos.y, 1.6f);
    EXPECT_LE(e.Pos.y, 1.63f);
    EXPECT_NEAR(e.Vel.x, 0.19 * std::sin(h), 1e-6);
    EXPECT_NEAR(e.Vel.z, 0.19 * std::cos(h), 1e-6);
    // The climb is the height difference less 0.4, here 1.4 - 0.4 = 1.0, spread over the distance
    // of 5 at the forward speed 0.19, which gives 0.038 per step.
    EXPECT_NEAR(e.Vel.y, 1.0 * 0.19 / 5, 1e-6);
    EXPECT_FLOAT_EQ(e.Spin.z, -0.0009f);
  }
}

TEST(Lasers, TargetStraightAboveGivesFlatLasers) {
  TEnemyArena arena;
  int i = arena.Add(13, {40.5f, 1, 40.5f});
  // Directly overhead the horizontal distance is 0, and dividing the climb by it would give an
  // infinite speed; the lasers must leave level instead.
  arena.Player().Pos = {40.5f, 5, 40.5f};
  FireTwinLasers(arena.f, i, TEnemyArena::kPlayer, 15, {0.2f, 1, 0.2f, 1}, 150);
  EXPECT_EQ(arena.w.Effects.Items[1].Vel.y, 0);
  EXPECT_EQ(arena.w.Effects.Items[2].Vel.y, 0);
}

struct RobotStateCase {
  const char* name;
  int32_t state;
  float distance;
  int32_t wantState;
};

class RobotStateTest : public ::testing::TestWithParam<RobotStateCase> {};

TEST_P(RobotStateTest, MovesBetweenIdleApproachAndAttack) {
  const RobotStateCase& c = GetParam();
  TEnemyArena arena;
  int i = arena.Add(12, {40.5f, 1, 40.5f}, c.state);
  arena.Player().Pos = {40.5f + 0.6f * c.distance, 1, 40.5f + 0.8f * c.distance};
  arena.Step(i);
  EXPECT_EQ(arena.Unit(i).AiState, c.wantState);
}

// Waking and giving up, like attacking and falling back, have separate limits. At 4.5 an
// approaching robot keeps approaching and an attacking one keeps attacking, so a player near a
// limit doesn't make it switch back and forth with each step.
INSTANTIATE_TEST_SUITE_P(States, RobotStateTest,
                         ::testing::Values(RobotStateCase{"IdleWakes", 0, 7.9f, 1},
                                           RobotStateCase{"IdleStays", 0, 8.1f, 0},
                                           RobotStateCase{"ApproachStaysAt4_5", 1, 4.5f, 1},
                                           RobotStateCase{"ApproachAttacks", 1, 3.9f, 2},
                                           RobotStateCase{"ApproachGivesUp", 1, 10.1f, 0},
                                           RobotStateCase{"AttackStaysAt4_5", 2, 4.5f, 2},
                                           RobotStateCase{"AttackFallsBack", 2, 5.1f, 1},
                                           RobotStateCase{"InertStays", 3, 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Robot, ApproachingWalksWhereItFaces) {
  TEnemyArena arena;
  int i = arena.Add(12, {40.5f, 1, 40.5f}, 1);
  arena.Player().Pos = {43.5f, 1, 45.5f};
  arena.Step(i, 60);
  // The player starts sqrt(9 + 25) = 5.83 away, and 60 steps at 0.025 cover at most about 1.5,
  // leaving 4.33. The limit of 4.5 allows little detour, so the robot has to turn and walk toward
  // the player.
  EXPECT_LT(Distance(arena.Unit(i).Pos, arena.Player().Pos), 4.5f);
  EXPECT_NEAR(std::hypot(arena.Unit(i).Vel.x, arena.Unit(i).Vel.z), 0.025, 0.003);
}

struct TurnCase {
  const char* name;
  int32_t kind, state;
  // The offsets also keep the unit in its start state during the step: the approaching robot has
  // the player 5.66 away, outside attack range, and the attacking one 2.83. This matters because
  // the robot turns by 0.03 in one state and 0.04 in the other.
  float dx, dz;  // the player from the unit
  float heading; // start
  double want;   // heading after one step
};

class TurnRateTest : public ::testing::TestWithParam<TurnCase> {};

// Aiming turns a fixed step toward the target angle atan2(dx, dz), from one radian away.
TEST_P(TurnRateTest, TurnsAtItsRate) {
  const TurnCase& c = GetParam();
  TEnemyArena arena;
  int i = arena.Add(c.kind, {40.5f, 1, 40.5f}, c.state);
  arena.Player().Pos = {40.5f + c.dx, 1, 40.5f + c.dz};
  arena.Unit(i).Heading = c.heading;
  arena.Unit(i).Anim = 100; // no shot in this step
  arena.Step(i);
  // The start lies one radian to either side of the target, so both turning directions are
  // covered. For (-4, 4) atan2 gives -pi/4, the same direction as 7 pi/4: the robot must turn up
  // from 7 pi/4 - 1 and not down toward the negative angle.
  EXPECT_NEAR(arena.Unit(i).Heading, c.want, 1e-6);
}

constexpr double kQuarterPi = 0.78539816339744831;

// One target in each quadrant: (2, 2) lies at pi/4, (2, -2) at 3 pi/4, (-2, -2) at 5 pi/4, (-4, 4)
// at 7 pi/4.
INSTANTIATE_TEST_SUITE_P(
    Units, TurnRateTest,
    ::testing::Values(
        TurnCase{"Cactus", 8, 1, 2, 2, kQuarterPi + 1, kQuarterPi + 1 - 0.05},
        TurnCase{"BigCactus", 9, 1, 2, -2, 3 * kQuarterPi - 1, 3 * kQuarterPi - 1 + 0.05},
        TurnCase{"Snowman", 10, 1, -2, -2, 5 * kQuarterPi + 1, 5 * kQuarterPi + 1 - 0.05},
        TurnCase{"RobotApproaching", 12, 1, -4, 4, 7 * kQuarterPi - 1, 7 * kQuarterPi - 1 + 0.03},
        TurnCase{"RobotAttacking", 12, 2, 2, 2, kQuarterPi + 1, kQuarterPi + 1 - 0.04},
        TurnCase{"TurretHunting", 13, 1, -4, -4, 5 * kQuarterPi - 1, 5 * kQuarterPi - 1 + 0.04}),
    [](const auto& info) { return std::string(info.param.name); });

struct TurretStateCase {
  const char* name;
  int32_t state;
  float distance;
  int32_t wantState;
};

class TurretStateTest : public ::testing::TestWithParam<TurretStateCase> {};

TEST_P(TurretStateTest, WakesWithinThirteenAndSleepsBeyondFourteen) {
  const TurretStateCase& c = GetParam();
  TEnemyArena arena;
  int i = arena.Add(13, {40.5f, 1, 40.5f}, c.state);
  arena.Player().Pos = {40.5f + 0.6f * c.distance, 1, 40.5f + 0.8f * c.distance};
  arena.Step(i);
  EXPECT_EQ(arena.Unit(i).AiState, c.wantState);
}

// Between the two limits the state stays as it was: at 13.1 an idle turret sleeps on, while at
// 13.9 a hunting one keeps hunting.
INSTANTIATE_TEST_SUITE_P(States, TurretStateTest,
                         ::testing::Values(TurretStateCase{"IdleWakes", 0, 12.9f, 1},
                                           TurretStateCase{"IdleStays", 0, 13.1f, 0},
                                           TurretStateCase{"HuntStays", 1, 13.9f, 1},
                                           TurretStateCase{"HuntSleeps", 1, 14.1f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Turret, FinaleLasersAreAimedAtTheBoss) {
  // Facing the boss 10 ahead along +z and 2 higher; the player stands 5 away along +x.
  TEnemyArena arena;
  int i = arena.Add(13, {40.5f, 1, 40.5f}, 1);
  arena.Add(14, {40.5f, 3, 50.5f});
  arena.Player().Pos = {45.5f, 1, 40.5f};
  // Already facing the boss, so the aiming step leaves the heading in place and the lasers have no
  // sideways speed.
  arena.Unit(i).Heading = 0;
  // A firing point of the cycle, so that a single step produces the pair.
  arena.Unit(i).Anim = 20;
  arena.w.FinaleCountdown = 10;
  arena.Step(i);
  ASSERT_EQ(EffectsOfKind(arena.w, 15), 2);
  for (int e = 1; e <= 2; ++e) {
    const TEffect& laser = arena.w.Effects.Items[e];
    // (3 - 1 - 0.4) * 0.19 / 10 = 0.0304, a climb. Aimed at the player, level with the turret and
    // 5 away, the result would be -0.0152 instead.
    EXPECT_NEAR(laser.Vel.y, (3 - 1 - 0.4) * 0.19 / 10, 1e-6); // the boss's height and distance
    EXPECT_NEAR(laser.Vel.z, 0.19, 1e-6);
    EXPECT_NEAR(laser.Vel.x, 0, 1e-6);
  }
}

TEST(Turret, TurnsTowardTheBossAtFiveHundredthsPerStep) {
  TEnemyArena arena;
  int i = arena.Add(13, {40.5f, 1, 40.5f}, 1);
  arena.Add(14, {40.5f, 1, 50.5f}); // straight ahead along +z: aim 2 pi - 0
  // From 1.0 the short way to the boss is down through 0. The step is 0.05 in the finale, against
  // 0.04 when the turret hunts the player.
  arena.Unit(i).Heading = 1.0f;
  arena.w.FinaleCountdown = 10;
  arena.Step(i);
  EXPECT_NEAR(arena.Unit(i).Heading, 0.95, 1e-6);
  EXPECT_EQ(arena.w.Bodies[i].Invulnerability, 0);
}

TEST(HeavyEnemies, FlashAndFall) {
  // The robot's hurt flash runs down by 0.5; turret and boss clear theirs; all three fall.
  for (auto [kind, flash] : {std::pair{12, 3.5f}, std::pair{13, 0.0f}, std::pair{14, 0.0f}}) {
    TEnemyArena arena;
    int i = arena.Add(kind, {40.5f, 5, 40.5f}, 0);
    // Starting at rest, one step shows gravity alone. The height drops by the full 0.018 in that
    // same step, so the speed is changed before the position is moved by it.
    arena.Unit(i).Vel = {0, 0, 0};
    arena.w.Bodies[i].Invulnerability = 4;
    arena.Step(i);
    EXPECT_EQ(arena.w.Bodies[i].Invulnerability, flash) << kind;
    EXPECT_FLOAT_EQ(arena.Unit(i).Vel.y, -0.018f) << kind;
    EXPECT_FLOAT_EQ(arena.Unit(i).Pos.y, 5 - 0.018f) << kind;
  }
}

TEST(Turret, HitsDoNotWearItDown) {
  TEnemyArena arena;
  int i = arena.Add(13, {40.5f, 1, 40.5f});
  arena.w.Bodies[i].Invulnerability = 4;
  arena.Step(i, 10);
  // Player and turret are both still there after ten steps that began with the hurt flash set.
  EXPECT_EQ(arena.w.UnitCount, 2);
  EXPECT_EQ(arena.w.Bodies[i].Invulnerability, 0);
}

TEST(Boss, PuffsThreeTimesPerCycle) {
  TEnemyArena arena;
  int i = arena.Add(14, {40.5f, 1, 40.5f});
  // 90 steps are one whole cycle, which is why Anim is back at 0 at the end; each of the three
  // puffs adds ten smoke effects.
  arena.Step(i, 90);
  ASSERT_EQ(arena.w.Effects.Count, 30);
  EXPECT_EQ(EffectsOfKind(arena.w, 11), 30);
  // The factor 0.5 stands for the boss's radius, which scales the smoke, as the last test spells
  // out with Radius.
  const float sizes[3] = {1.8f * 0.5f, 1.5f * 0.5f, 1.2f * 0.5f};
  const float green[3] = {0.2f, 0.4f, 0.4f}, blue[3] = {0.2f, 0.9f, 0.9f};
  const float lift[3] = {1.6f, 2.1f, 2.6f};
  const float y = arena.Unit(i).Pos.y;
  for (int puff = 0; puff < 3; ++puff)
    for (int n = 1; n <= 10; ++n) {
      const TEffect& e = arena.w.Effects.Items[puff * 10 + n];
      EXPECT_FLOAT_EQ(e.Size, sizes[puff]);
      EXPECT_FLOAT_EQ(e.Color.r, 0.2f);
      EXPECT_FLOAT_EQ(e.Color.g, green[puff]);
      EXPECT_FLOAT_EQ(e.Color.b, blue[puff]);
      EXPECT_EQ(e.Color.a, 1.0f);
      EXPECT_EQ(e.Life, 240);
      EXPECT_EQ(e.Vel.x, 0);
      EXPECT_FLOAT_EQ(e.Vel.y, 0.0025f);
      EXPECT_EQ(e.Vel.z, 0);
      EXPECT_FLOAT_EQ(e.Spin.z, -0.001f);
      // A random amount below 0.25 is taken off the puff's height, so the range extends downward
      // from lift; 1e-5 allows for float rounding.
      EXPECT_GT(e.Pos.y, y + lift[puff] - 0.25f - 1e-5f);
      EXPECT_LE(e.Pos.y, y + lift[puff] + 1e-5f);
    }
  EXPECT_TRUE(arena.host.Sounds.empty());
  EXPECT_EQ(arena.Unit(i).Anim, 0);
}

TEST(Boss, BurnsOnceBeatenWithoutAdvancingItsCycle) {
  TEnemyArena arena;
  int i = arena.Add(14, {40.5f, 1, 40.5f});
  arena.Unit(i).Anim = 44;
  arena.Unit(i).Health = -5; // the boss has no death check
  arena.w.BossBeaten = 1;
  arena.Step(i, 100);
  EXPECT_EQ(arena.w.UnitCount, 2);
  // A beaten boss adds three smoke effects per step in place of the puffs, so 100 steps give 300.
  EXPECT_EQ(arena.w.Effects.Count, 300);
  EXPECT_EQ(arena.Unit(i).Anim, 44);
  int booms = arena.Played("Exp");
  // The limits are wide because the explosions are random: at a chance of one in five per step,
  // 100 steps would give 20 on average.
  EXPECT_GT(booms, 8);
  EXPECT_LT(booms, 35);
  EXPECT_FLOAT_EQ(arena.w.Effects.Items[1].Spin.z, 0.04f);
  EXPECT_FLOAT_EQ(arena.w.Effects.Items[1].Size, 0.6f);
}

// Smoke positions, colours and sizes are worked out in double from each Random in turn.
TEST(Boss, SmokeTakesEachRandomInOrder) {
  for (bool beaten : {false, true}) {
    TEnemyArena arena;
    int i = arena.Add(14, {40.3f, 1.7f, 40.9f});
    arena.Unit(i).Anim = 40; // the dark puff comes with the next step
    arena.w.BossBeaten = beaten;
    RandSeed = 777;
    arena.Step(i);
    // The step has used up the generator, so the same seed is set again and the expected values
    // are built from an identical sequence. From here on the order and number of the draws must
    // match the boss's own.
    RandSeed = 777;
    // The float literals are widened to double, giving the values the unit really holds; 40.3
    // written as a double would differ slightly and could break the exact comparisons.
    const double x = 40.3f, y = 1.7f, z = 40.9f, radius = arena.Unit(i).Radius;
    // A beaten boss draws this number before its smoke. Without it the values below would be one
    // draw out of step.
    if (beaten) Random(5);
    const int count = beaten ? 3 : 10;
    ASSERT_EQ(arena.w.Effects.Count, count);
    for (int n = 1; n <= count; ++n) {
      const TEffect& e = arena.w.Effects.Items[n];
      // Initialisers in one declaration run from left to right, so r1 is certain to be the first
      // draw; as arguments of a single call their order would not be fixed.
      const double r1 = Random(), r2 = Random(), r3 = Random();
      EXPECT_EQ(e.Pos.x, static_cast<float>(x + 0.05 * r1 - 0.025));
      EXPECT_EQ(e.Pos.y, static_cast<float>(beaten ? y + 3.3 * r2 : y + 1.6 - 0.25 * r2));
      EXPECT_EQ(e.Pos.z, static_cast<float>(z + 0.05 * r3 - 0.025));
      EXPECT_EQ(e.Size, static_cast<float>((beaten ? 1.2 : 1.8) * radius));
      // The puffs have fixed colours and take three draws per effect. Drawing three more here
      // would shift the values expected for the next one.
      if (!beaten) continue;
      const double r4 = Random(), r5 = Random(), r6 = Random();
      EXPECT_EQ(e.Color.r, static_cast<float>(0.7 + 0.3 * r4));
      EXPECT_EQ(e.Color.g, static_cast<float>(0.3 + 0.3 * r5));
      EXPECT_EQ(e.Color.b, static_cast<float>(0.3 * r6));
    }
  }
}

} // namespace
