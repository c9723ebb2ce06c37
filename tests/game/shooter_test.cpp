/*
 * Checks the enemies that stand still and shoot: when they wake and give up, how often they fire,
 * and where a shot starts and flies. Each test puts one shooter and the player into an arena,
 * steps the shooter, and reads the outcome from its AiState and Heading and from the list of
 * effects, whose first item has index 1. A shot needs an active shooter and a player on the same
 * height band.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemy_fixture.h"
#include "game/enemies.h"
#include "game/random.h"
#include "support/named_case.h"

namespace {

// The shots are the total in the effects list after all the steps, not a count per step.
struct CycleCase {
  int32_t kind;
  int steps;
  int shots;
  int32_t shotKind;
};

void PrintTo(const CycleCase& c, std::ostream* os) {
  *os << "kind " << c.kind << ", " << c.steps << " steps";
}

class ShooterCycleTest : public ::testing::TestWithParam<CycleCase> {};

// Active, reload counter 0, the player on the same band 2 away: the first shot comes at once.
TEST_P(ShooterCycleTest, FiresOnePerReloadOverAFullCycle) {
  const CycleCase& c = GetParam();
  TEnemyArena arena;
  int i = arena.Add(c.kind, {40.5f, 1, 40.5f}, 1);
  arena.Player().Pos = {41.7f, 1, 42.1f};
  arena.Step(i, c.steps);
  ASSERT_EQ(arena.w.Effects.Count, c.shots);
  for (int n = 1; n <= c.shots; ++n) EXPECT_EQ(arena.w.Effects.Items[n].Kind, c.shotKind);
  EXPECT_EQ(arena.Unit(i).AiState, 1);
  // The player still has all ten segments, so stepping the shooter alone never makes its shots
  // hurt.
  EXPECT_EQ(arena.PlayerBody().SegmentCount, 10);
}

// Cactus 8 fires at steps 1 and 46; cactus 9 at 1, 24, 47, 70; snowmen every 5 steps.
INSTANTIATE_TEST_SUITE_P(Kinds, ShooterCycleTest,
                         ::testing::Values(CycleCase{8, 45, 1, 8}, CycleCase{8, 90, 2, 8},
                                           CycleCase{9, 23, 1, 9}, CycleCase{9, 92, 4, 9},
                                           CycleCase{10, 5, 1, 10}, CycleCase{10, 90, 18, 10},
                                           CycleCase{11, 90, 18, 11}));

// A shot starts at the shooter's height plus muzzle, plus spread times the random number, plus
// 0.03. The aimDrop is taken off the height difference that the shot has to climb.
struct ShotCase {
  int32_t kind;
  double speed, muzzle, spread, aimDrop;
  int32_t life;
  TColor4 color;
  float size;
};

void PrintTo(const ShotCase& c, std::ostream* os) {
  *os << "kind " << c.kind;
}

class ShotTest : public ::testing::TestWithParam<ShotCase> {};

// The shot's start and speed are worked out in double from the table's decimal constants and
// stored as floats; its height takes the one Random of the step.
TEST_P(ShotTest, LeavesAheadAlongTheHeading) {
  const ShotCase& c = GetParam();
  TEnemyArena arena;
  int i = arena.Add(c.kind, {40.5f, 1, 40.5f}, 1);
  arena.Player().Pos = {41.7f, 1.5f, 42.1f};
  arena.Unit(i).Heading = 0.6f; // aims 0.6435; turns 0.05 toward it first
  RandSeed = 99;
  arena.Step(i);
  // Setting the seed again makes the Random below return the number the step has just used.
  RandSeed = 99;
  const double r = Random();
  ASSERT_EQ(arena.w.Effects.Count, 1);
  const TEffect& e = arena.w.Effects.Items[1];
  // The gap from 0.6 to 0.6435 is smaller than one turn of 0.05, so the heading lands on the aim
  // instead of passing it.
  EXPECT_NEAR(arena.Unit(i).Heading, std::atan2(1.2, 1.6), 1e-5);
  // The exact comparisons below need the heading as the unit stores it, rounded to float, not the
  // ideal angle.
  const double heading = arena.Unit(i).Heading;
  const TVec3& p = arena.Player().Pos;
  const double across = std::hypot(40.5 - p.x, 40.5 - p.z);
  EXPECT_EQ(e.Pos.x, static_cast<float>(40.5 + 0.1 * std::sin(heading)));
  EXPECT_EQ(e.Pos.z, static_cast<float>(40.5 + 0.1 * std::cos(heading)));
  EXPECT_EQ(e.Pos.y, static_cast<float>(1 + c.muzzle + c.spread * r + 0.03));
  EXPECT_EQ(e.Vel.x, static_cast<float>(c.speed * std::sin(heading)));
  EXPECT_EQ(e.Vel.z, static_cast<float>(c.speed * std::cos(heading)));
  // The climb is spread over the time the shot needs to cover the level distance. For kind 8 that
  // is 0.5 * 0.12 / 2 = 0.03 a step; for kind 10 the aimDrop of 1 makes it -0.03.
  EXPECT_EQ(e.Vel.y, static_cast<float>((p.y - 1.0 - c.aimDrop) * c.speed / across));
  EXPECT_EQ(e.Life, c.life);
  EXPECT_FLOAT_EQ(e.Color.a, c.color.a);
  EXPECT_FLOAT_EQ(e.Color.g, c.color.g);
  EXPECT_FLOAT_EQ(e.Size, c.size);
  EXPECT_FLOAT_EQ(e.Spin.z, -0.0009f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShotTest,
    ::testing::Values(ShotCase{8, 0.12, 0, 0.3, 0, 70, {0.2f, 0.5f, 0.3f, 1}, 0.16f},
                      ShotCase{9, 0.18, 0, 0.3, 0, 70, {1, 0.6f, 0.3f, 1}, 0.25f},
                      ShotCase{10, 0.12, 1, 0.1, 1, 30, {0.9f, 0.9f, 1, 0.03f}, 0.16f},
                      ShotCase{11, 0.18, 1, 0.3, 1, 40, {1, 0.6f, 0.3f, 1}, 0.25f}));

// The level distance is zero here and cannot serve as a divisor, so the vertical speed must come
// out as 0.
TEST(Shooter, PlayerStraightAboveGivesAFlatShot) {
  TEnemyArena arena;
  int i = arena.Add(8, {40.5f, 1, 40.5f}, 1);
  arena.Player().Pos = {40.5f, 2.9f, 40.5f};
  arena.Step(i);
  ASSERT_EQ(arena.w.Effects.Count, 1);
  EXPECT_EQ(arena.w.Effects.Items[1].Vel.y, 0);
}

struct BandCase {
  float shooterY, playerY;
  bool fires;
};

void PrintTo(const BandCase& c, std::ostream* os) {
  *os << "shooter at " << c.shooterY << ", player at " << c.playerY;
}

class BandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandTest, AimsOnlyOnTheSameThreeUnitBand) {
  const BandCase& c = GetParam();
  TEnemyArena arena;
  int i = arena.Add(8, {40.5f, c.shooterY, 40.5f}, 1);
  // A marker value: firing sets Anim to 45, and a shooter that does not aim leaves the 1.
  arena.Unit(i).Anim = 1;
  // The player stands off in both x and z, so a shooter that aims must turn away from heading 0.
  arena.Player().Pos = {41.5f, c.playerY, 41.5f};
  arena.Step(i);
  EXPECT_EQ(arena.w.Effects.Count, c.fires ? 1 : 0);
  EXPECT_EQ(arena.Unit(i).Anim, c.fires ? 45 : 1);
  EXPECT_EQ(arena.Unit(i).Heading == 0, !c.fires);
}

// Bands are Trunc(y / 3), toward zero: -0.5 and 0.5 share band 0.
INSTANTIATE_TEST_SUITE_P(Bands, BandTest,
                         ::testing::Values(BandCase{3.1f, 2.9f, false}, BandCase{1, 2.9f, true},
                                           BandCase{3.1f, 5.9f, true}, BandCase{0.5f, -0.5f, true},
                                           BandCase{0.5f, -3.5f, false}));

using named_case::PrintTo;

struct WakeCase {
  const char* name;
  int32_t kind, state;
  float distance;
  int32_t wantState;
};

class ShooterWakeTest : public ::testing::TestWithParam<WakeCase> {};

TEST_P(ShooterWakeTest, WakesAndGivesUpAtItsDistances) {
  const WakeCase& c = GetParam();
  TEnemyArena arena;
  int i = arena.Add(c.kind, {40.5f, 1, 40.5f}, c.state);
  // The factors 0.6 and 0.8 form a unit vector, so the player is exactly the given distance away:
  // 4.9 gives offsets of 2.94 and 3.92.
  arena.Player().Pos = {40.5f + c.distance * 0.6f, 1, 40.5f + c.distance * 0.8f};
  arena.Step(i);
  EXPECT_EQ(arena.Unit(i).AiState, c.wantState);
  // Only the state before the step counts. An active shooter still fires in the step in which it
  // gives up, and one that wakes does not fire yet.
  EXPECT_EQ(arena.w.Effects.Count, 0 + (c.state == 1 ? 1 : 0));
}

// Waking takes a shorter distance than giving up, and between the two a shooter keeps its state. A
// cactus wakes at 4.9, stays as it is at 5.5 and gives up at 6.1; for snowmen the cases are 2.9,
// 3.4 and 3.6.
INSTANTIATE_TEST_SUITE_P(Distances, ShooterWakeTest,
                         ::testing::Values(WakeCase{"CactusWakes", 8, 0, 4.9f, 1},
                                           WakeCase{"CactusIdleBetween", 8, 0, 5.5f, 0},
                                           WakeCase{"CactusActiveBetween", 8, 1, 5.5f, 1},
                                           WakeCase{"CactusGivesUp", 9, 1, 6.1f, 0},
                                           WakeCase{"SmallCactusGivesUp", 8, 1, 6.1f, 0},
                                           WakeCase{"CactusStateThreeWakes", 9, 3, 4.9f, 1},
                                           WakeCase{"CactusStateSixInert", 8, 6, 1, 6},
                                           WakeCase{"SnowmanWakes", 10, 0, 2.9f, 1},
                                           WakeCase{"SnowmanStateTwoNeverWakes", 10, 2, 1, 2},
                                           WakeCase{"SnowmanActiveBetween", 11, 1, 3.4f, 1},
                                           WakeCase{"SnowmanGivesUp", 11, 1, 3.6f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shooter, StaysInPlaceButFalls) {
  TEnemyArena arena;
  int i = arena.Add(10, {40.5f, 2, 40.5f}, 0);
  // The sideways speed must have no effect, while the height still drops.
  arena.Unit(i).Vel = {0.05f, 0, 0.05f};
  arena.Step(i, 3);
  EXPECT_EQ(arena.Unit(i).Pos.x, 40.5f);
  EXPECT_EQ(arena.Unit(i).Pos.z, 40.5f);
  EXPECT_LT(arena.Unit(i).Pos.y, 2);
}

TEST(Shooter, TouchHurtsThePlayer) {
  TEnemyArena arena;
  // In state 0 the cactus fires nothing in this step, so the lost segment comes from the contact.
  int i = arena.Add(8, {40.5f, 1, 40.5f}, 0);
  arena.Player().Pos = {40.8f, 1, 40.5f};
  arena.Step(i);
  EXPECT_EQ(arena.PlayerBody().SegmentCount, 9);
}

} // namespace
