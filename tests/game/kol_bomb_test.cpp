/*
 * Checks how the rolling bombs, kinds 4 and 5, wake, chase, burn and explode, by stepping a single
 * bomb in a small arena. Each test places the bomb with a starting state, moves the player to a
 * chosen distance or height and then steps, since the outcome follows from where the two stand.
 * State 1 is awake and 0 asleep; an awake bomb chases only on the player's height band and
 * otherwise rolls to a stop. Expected speeds are worked out from the same push, damping and cap,
 * several of them to the exact float.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemy_fixture.h"
#include "game/enemies.h"
#include "support/named_case.h"

namespace {

using named_case::PrintTo;

// Heights are in quarter units, so 4 is one unit up. Piece 1 is flat and piece 5 a ramp, on which
// the fraction fx within the cell decides the height: at 0.7 on height 4 it is 0.75 + 0.5 * 0.7 =
// 1.1, and Trunc(4.4) = 4 matches flat ground at 1.0.
struct TerraceCase {
  const char* name;
  int32_t bombHeight, bombPiece;
  float bombFx;
  int32_t playerHeight, playerPiece;
  float playerFx;
  bool chases;
};

class TerraceTest : public ::testing::TestWithParam<TerraceCase> {};

// Bomb and player hover above their cells so that only the board height under them counts.
TEST_P(TerraceTest, ChasesOnlyOnTheSameQuarterUnitBand) {
  const TerraceCase& c = GetParam();
  TEnemyArena arena;
  arena.SetCell(40, 40, c.bombHeight, c.bombPiece);
  arena.SetCell(42, 41, c.playerHeight, c.playerPiece);
  int i = arena.Add(4, {40 + c.bombFx, 5, 40.5f}, 1);
  arena.Player().Pos = {42 + c.playerFx, 5, 41.5f};
  arena.Unit(i).Vel = {0.01f, 0, 0.01f};
  arena.Step(i);
  const TVec3& v = arena.Unit(i).Vel;
  if (c.chases) {
    // The chase adds 0.008 along the unit vector to the player and applies no damping. With both
    // fractions at 0.5, dx is 2 and the length is the root of 5, so v.x is about 0.01 + 0.00716
    // and v.z about 0.01 + 0.00358.
    double dx = arena.Player().Pos.x - (40 + c.bombFx), dz = 1.0;
    double len = std::sqrt(dx * dx + dz * dz);
    EXPECT_NEAR(v.x, 0.01 + 0.008 * dx / len, 1e-6);
    EXPECT_NEAR(v.z, 0.01 + 0.008 * dz / len, 1e-6);
  } else {
    // Without a chase the speed is only damped: 0.01 * 0.92 = 0.0092 on both axes.
    EXPECT_FLOAT_EQ(v.x, 0.0092f);
    EXPECT_FLOAT_EQ(v.z, 0.0092f);
  }
  EXPECT_FLOAT_EQ(v.y, -0.018f); // hovering, it falls
}

// Ramp 5 rises along x from h - 0.25 to h + 0.25; bands are Trunc(4 x height).
INSTANTIATE_TEST_SUITE_P(
    Bands, TerraceTest,
    ::testing::Values(
        TerraceCase{"SameFlat", 4, 1, 0.5f, 4, 1, 0.5f, true},
        TerraceCase{"OneQuarterStepUp", 4, 1, 0.5f, 5, 1, 0.5f, false},
        TerraceCase{"RampSlightlyHigherSameBand", 4, 5, 0.7f, 4, 1, 0.5f, true},  // 1.1 vs 1.0
        TerraceCase{"RampSlightlyLowerOtherBand", 4, 5, 0.3f, 4, 1, 0.5f, false}, // 0.9 vs 1.0
        TerraceCase{"NegativeFlatBands", -4, 1, 0.5f, -3, 1, 0.5f, false},        // -4 vs -3
        TerraceCase{"NegativeRampSameBand", -4, 5, 0.3f, -4, 1, 0.5f, true},      // -1.1 vs -1
        // -0.1 and 0.2 truncate to band 0 alike; rounding down would split them.
        TerraceCase{"BandZeroSpansBelowAndAboveZero", -1, 5, 0.9f, 1, 5, 0.4f, true},
        TerraceCase{"JustBelowMinusAQuarter", -2, 5, 0.4f, 1, 5, 0.4f, false}), // -0.55 vs 0.2
    [](const auto& info) { return std::string(info.param.name); });

// Off the player's terrace the bomb rolls out: 0.92 x its speed per step, in double.
TEST(KolBomb, RollsOutByTheDoubleFactor) {
  TEnemyArena arena;
  // The raised cell puts the player on another band, and a distance of 10 is short of the 16 at
  // which the bomb would fall asleep.
  arena.SetCell(50, 40, 8);
  int i = arena.Add(4, {40.5f, 1, 40.5f}, 1);
  arena.Player().Pos = {50.5f, 2, 40.5f};
  arena.Unit(i).Vel = {0.07f, 0, -0.0128f};
  TVec3 want = arena.Unit(i).Vel;
  for (int n = 0; n < 4; ++n) {
    arena.Step(i);
    // Each step multiplies in double and then narrows, and the next step starts from the narrowed
    // value. Doing the whole step in float could round differently, which the exact comparison
    // over four steps would catch.
    want.x = static_cast<float>(0.92 * want.x);
    want.z = static_cast<float>(0.92 * want.z);
    EXPECT_EQ(arena.Unit(i).Vel.x, want.x) << n;
    EXPECT_EQ(arena.Unit(i).Vel.z, want.z) << n;
  }
}

// Flames take 0.95 of the bomb's speed and rise 0.15 above it, worked out in double.
TEST(KolBomb, FlamesFollowTheBombInDouble) {
  TEnemyArena arena;
  int i = arena.Add(5, {40.5f, 0.003f, 40.5f}, 0);
  // At distance 7 the bomb stays asleep but is near enough to burn.
  arena.Player().Pos = {47.5f, 1, 40.5f};
  arena.Unit(i).Vel = {0.03f, 0, -0.06f};
  arena.Step(i);
  ASSERT_EQ(arena.w.Effects.Count, 5);
  for (int e = 1; e <= 5; ++e) {
    const TEffect& flame = arena.w.Effects.Items[e];
    // The literal 0.95 is a double, so the product is rounded to float just once. The speed used
    // is the one the bomb had before the step.
    EXPECT_EQ(flame.Vel.x, static_cast<float>(0.95 * 0.03f));
    EXPECT_EQ(flame.Vel.z, static_cast<float>(0.95 * -0.06f));
    EXPECT_EQ(flame.Pos.y, static_cast<float>(0.003f + 0.15));
    EXPECT_LE(std::fabs(flame.Pos.x - 40.5f), 0.1f); // 0.2 R - 0.1 about the bomb
    EXPECT_LE(std::fabs(flame.Pos.z - 40.5f), 0.1f);
  }
}

// Both limits are strict: exactly 6 does not wake the bomb, and exactly 16 does not put it to
// sleep. Between them the state is kept, so a bomb near one limit does not flicker. States 0, 2, 7
// and 10 wake into 1, while 11 and -1 stay as they are.
struct WakeCase {
  const char* name;
  int32_t state;
  float distance;
  int32_t wantState;
};

class BombWakeTest : public ::testing::TestWithParam<WakeCase> {};

TEST_P(BombWakeTest, WakesBelowSixSleepsBeyondSixteen) {
  const WakeCase& c = GetParam();
  TEnemyArena arena;
  int i = arena.Add(4, {40.5f, 1, 40.5f}, c.state);
  arena.Player().Pos = {40.5f + c.distance, 1, 40.5f};
  arena.Step(i);
  EXPECT_EQ(arena.Unit(i).AiState, c.wantState);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, BombWakeTest,
                         ::testing::Values(WakeCase{"AsleepAtSix", 0, 6, 0},
                                           WakeCase{"WakesBelowSix", 0, 5.75f, 1},
                                           WakeCase{"StateSevenSleepsToo", 7, 5.75f, 1},
                                           WakeCase{"StateTwoSleepsToo", 2, 5.75f, 1},
                                           WakeCase{"StateTenSleepsToo", 10, 5.75f, 1},
                                           WakeCase{"AwakeAtSixteen", 1, 16, 1},
                                           WakeCase{"GivesUpBeyondSixteen", 1, 16.25f, 0},
                                           WakeCase{"InertNeverWakes", 11, 2, 11},
                                           WakeCase{"NegativeInert", -1, 2, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player is about 0.14 away, well inside the reach of 0.525, so only the inert state holds the
// explosion back. The two units left are the player and the bomb.
TEST(KolBomb, InertBombNeverExplodesByItself) {
  TEnemyArena arena;
  int i = arena.Add(4, {40.5f, 1, 40.5f}, 11);
  arena.Player().Pos = {40.6f, 1, 40.6f};
  arena.Step(i, 3);
  EXPECT_EQ(arena.w.UnitCount, 2);
  EXPECT_EQ(arena.w.Score, 0);
}

TEST(KolBomb, LargeBombBurnsWhileThePlayerIsNearWithoutChasing) {
  TEnemyArena arena;
  int i = arena.Add(5, {40.5f, 1, 40.5f}, 0);
  arena.Player().Pos = {47.5f, 1, 40.5f};
  arena.Step(i);
  EXPECT_EQ(arena.Unit(i).AiState, 0);
  EXPECT_EQ(arena.w.Effects.Count, 5);
  const TEffect& e = arena.w.Effects.Items[1];
  EXPECT_EQ(e.Kind, 1);
  EXPECT_EQ(e.Life, 70);
  EXPECT_FLOAT_EQ(e.Size, 0.11f);
  EXPECT_FLOAT_EQ(e.Pos.y, 1.15f);
  EXPECT_NEAR(e.Pos.x, 40.5f, 0.1f);
  // At 9.1 the burning has stopped: the count stays at the five flames of the first step.
  arena.Player().Pos = {49.6f, 1, 40.5f};
  arena.Step(i);
  EXPECT_EQ(arena.w.Effects.Count, 5);
}

TEST(KolBomb, SmallBombNeverBurns) {
  TEnemyArena arena;
  int i = arena.Add(4, {40.5f, 1, 40.5f}, 0);
  // About 3.2 away, which is close enough to wake the bomb, so the absence of flames is due to its
  // kind and not to the distance.
  arena.Player().Pos = {43.5f, 1, 41.5f};
  arena.Step(i);
  EXPECT_EQ(arena.w.Effects.Count, 0);
}

struct BlowCase {
  int32_t kind;
  float distance;
  bool explodes;
};

// BlowCase has no name field, so this overload describes it in failure messages.
void PrintTo(const BlowCase& c, std::ostream* os) {
  *os << "kind " << c.kind << ", distance " << c.distance;
}

class BlowUpTest : public ::testing::TestWithParam<BlowCase> {};

// Reach: 1.5 x 0.21 x (kind - 3) + 0.21, that is 0.525 and 0.84.
TEST_P(BlowUpTest, ExplodesWithinReach) {
  const BlowCase& c = GetParam();
  TEnemyArena arena;
  int i = arena.Add(c.kind, {40.5f, 1, 40.5f}, 1);
  arena.Player().Pos = {40.5f + c.distance, 1, 40.5f};
  arena.Step(i);
  // The exploded bomb is removed from the list, leaving the player alone. The score is 150 for
  // kind 4 and 300 for kind 5.
  EXPECT_EQ(arena.w.UnitCount, c.explodes ? 1 : 2);
  EXPECT_EQ(arena.w.Score, c.explodes ? (c.kind == 4 ? 150 : 300) : 0);
}

INSTANTIATE_TEST_SUITE_P(Reach, BlowUpTest,
                         ::testing::Values(BlowCase{4, 0.5f, true}, BlowCase{4, 0.55f, false},
                                           BlowCase{5, 0.8f, true}, BlowCase{5, 0.875f, false}));

TEST(KolBomb, ExplodesAtAnInvulnerablePlayerWithoutHurtingItButStillChains) {
  TEnemyArena arena;
  int i = arena.Add(4, {40.5f, 1, 40.5f}, 1);
  // This second bomb is 0.8 from the player, beyond its own reach, but 0.4 from the first. It is
  // never stepped itself, so it can go off only through the first one's blast, and the score of
  // 300 is two bombs at 150.
  arena.Add(4, {40.1f, 1, 40.5f}, 0);
  arena.Player().Pos = {40.9f, 1, 40.5f};
  arena.PlayerBody().Invulnerability = 10;
  arena.Step(i);
  EXPECT_EQ(arena.w.UnitCount, 1);
  EXPECT_EQ(arena.PlayerBody().SegmentCount, 10);
  EXPECT_EQ(arena.w.Score, 300);
}

// The cap is applied to x and z separately, not to the length of the velocity. The push per axis
// is about 0.0056569: 0.069 grows to 0.0746569 and is cut to 0.07, while -0.069 shrinks to
// -0.0633431 and needs no cut.
TEST(KolBomb, EachSpeedComponentIsCappedAtTheTopSpeed) {
  // The player lies diagonally ahead: a push of 0.008 / sqrt 2 on each axis, then the 0.07 cap.
  struct Case {
    float dx, dz, vx, vz, wantVx, wantVz;
  };
  for (const Case& c : {Case{3, 3, 0.069f, -0.069f, 0.07f, -0.0633431f},
                        Case{-3, -3, -0.069f, 0.05f, -0.07f, 0.0443431f}}) {
    TEnemyArena arena;
    int i = arena.Add(4, {40.5f, 1, 40.5f}, 1);
    arena.Player().Pos = {40.5f + c.dx, 1, 40.5f + c.dz};
    arena.Unit(i).Vel = {c.vx, 0, c.vz};
    arena.Step(i);
    EXPECT_NEAR(arena.Unit(i).Vel.x, c.wantVx, 1e-6) << c.dx;
    EXPECT_NEAR(arena.Unit(i).Vel.z, c.wantVz, 1e-6) << c.dx;
  }
}

TEST(KolBomb, AwakeBombRollsTowardThePlayer) {
  TEnemyArena arena;
  int i = arena.Add(4, {40.5f, 1, 40.5f}, 1);
  arena.Player().Pos = {43.5f, 1, 44.5f};
  // Taken before stepping, as the bomb's position changes in place. The offsets 3 and 4 make this
  // distance 5.
  float before = Distance(arena.Unit(i).Pos, arena.Player().Pos);
  arena.Step(i, 20);
  EXPECT_LT(Distance(arena.Unit(i).Pos, arena.Player().Pos), before - 0.5f);
  // Rolling also advances the animation, which a bomb sliding without turning would fail.
  EXPECT_GT(arena.Unit(i).Anim, 0);
}

} // namespace
