/*
 * Checks the board queries that movement rests on: the height under a point, what is solid for the
 * creature and for enemies, the top of a solid, and the same for boxes. The height and solidity
 * tests mostly use a board with one interesting cell and read it at chosen fractions across it, so
 * a wrong value points at one rule. The last tests cover overlap between units and the angle
 * helpers, whose results on the axes and across zero are special cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "game/board.h"
#include "support/host.h"
#include "support/named_case.h"

namespace {

constexpr double kPi = std::numbers::pi;

// One interesting cell at (10, 20); the rest of the board has no ground piece.
struct BoardFixture {
  std::unique_ptr<TWorld> w = std::make_unique<TWorld>();
  BoardFixture(int32_t piece, int32_t height, int32_t decor = 0, int32_t floor = -200) {
    w->Cell(10, 20) = {height, decor, piece, 0};
    w->Floor = floor;
    // The scales and the teleport raise the cell they stand on, so they are parked far from (10,
    // 20); tests about them move them in.
    w->Params().ScalesPos = {100.5f, 0, 100.5f};
    w->Params().TeleportPos = {110.5f, 0, 110.5f};
  }
  // fx and fz are fractions across the cell, so 0.5, 0.5 is its centre.
  TVec3 At(float fx, float fz, float y = 0) const { return {10 + fx, y, 20 + fz}; }
};

} // namespace

// The height is in quarters, so 4 means 1.0. A piece with height 0 lies at the floor value
// instead, and a cell without a known piece reads 0.
struct HeightCase {
  int32_t piece, height, floor;
  float fx, fz, want;
};

void PrintTo(const HeightCase& c, std::ostream* os) {
  *os << "piece " << c.piece << ", height " << c.height << ", floor " << c.floor << ", at " << c.fx
      << " " << c.fz;
}

class BoardHeightTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(BoardHeightTest, ReadsThePieceSurface) {
  const HeightCase& c = GetParam();
  BoardFixture b(c.piece, c.height, 0, c.floor);
  EXPECT_NEAR(BoardHeightAt(*b.w, b.At(c.fx, c.fz)), c.want, 1e-6)
      << "piece " << c.piece << " at " << c.fx << "," << c.fz;
}

// Ramps span half a unit around the cell's height. Piece 3 at height 4 falls from 1.25 to 0.75 as
// fx goes from 0 to 1. The corner pieces use 1.25 - 0.5 * t with t the maximum noted beside them:
// for piece 11, t = 0.3 gives 1.1. Pieces 23 to 26 are cut along a diagonal, with the full height
// on one side and 0 on the other.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, BoardHeightTest,
    ::testing::Values(
        HeightCase{1, 8, -200, 0.5f, 0.5f, 2.0f},    // flat
        HeightCase{1, 0, 0, 0.5f, 0.5f, 0.0f},       // flat at the water floor
        HeightCase{2, 0, -200, 0.5f, 0.5f, -200.0f}, // flat at the dry floor
        HeightCase{0, 8, -200, 0.5f, 0.5f, 0.0f},    // no piece
        HeightCase{27, 8, -200, 0.5f, 0.5f, 0.0f},   // unknown piece
        HeightCase{3, 4, -200, 0.0f, 0.5f, 1.25f}, HeightCase{3, 4, -200, 0.5f, 0.5f, 1.0f},
        HeightCase{4, 4, -200, 0.999f, 0.5f, 0.7505f}, HeightCase{5, 4, -200, 0.25f, 0.0f, 0.875f},
        HeightCase{7, 4, -200, 0.0f, 0.75f, 1.125f}, HeightCase{9, 4, -200, 0.0f, 0.75f, 0.875f},
        HeightCase{11, 4, -200, 0.2f, 0.7f, 1.1f},  // max(0.2, 0.3)
        HeightCase{13, 4, -200, 0.2f, 0.7f, 0.85f}, // max(0.8, 0.3)
        HeightCase{15, 4, -200, 0.2f, 0.7f, 0.85f}, // max(0.8, 0.7)
        HeightCase{17, 4, -200, 0.2f, 0.7f, 0.9f},  // max(0.2, 0.7)
        HeightCase{21, 4, -200, 0.5f, 0.5f, 1.0f},  // thorn is flat
        HeightCase{22, 12, -200, 0.5f, 0.5f, 3.0f}, // bridge is flat
        HeightCase{23, 4, -200, 0.2f, 0.2f, 1.0f}, HeightCase{23, 4, -200, 0.8f, 0.8f, 0.0f},
        HeightCase{24, 4, -200, 0.7f, 0.3f, 1.0f}, HeightCase{24, 4, -200, 0.3f, 0.7f, 0.0f},
        HeightCase{25, 4, -200, 0.8f, 0.8f, 1.0f}, HeightCase{26, 4, -200, 0.3f, 0.7f, 1.0f}));

TEST(BoardHeight, ScalesAndClosedTeleportRaiseTheirCells) {
  BoardFixture b(1, 4);
  // The scales add 0.1 to the cell's 1.0.
  b.w->Params().ScalesPos = {10.5f, 0, 20.5f};
  EXPECT_FLOAT_EQ(BoardHeightAt(*b.w, b.At(0.5f, 0.5f)), 1.1f);
  b.w->Params().ScalesPos = {100.5f, 0, 100.5f};
  // The position is off the cell's centre on purpose: the teleport raises the whole cell it falls
  // in, here by 1.4.
  b.w->Params().TeleportPos = {10.9f, 5, 20.1f};
  EXPECT_FLOAT_EQ(BoardHeightAt(*b.w, b.At(0.5f, 0.5f)), 2.4f);
  b.w->TeleportCounter = 30;
  EXPECT_FLOAT_EQ(BoardHeightAt(*b.w, b.At(0.5f, 0.5f)), 1.0f);
}

// The door sinks while the teleport opens, but the cell stays raised until the counter
// reaches 30: every solidity test sees it, points and boxes alike.
TEST(Teleport, StaysRaisedUntilTheCounterReachesThirty) {
  BoardFixture b(1, 4);
  b.w->Params().TeleportPos = {10.5f, 0, 20.5f};
  const TVec3 inside = b.At(0.5f, 0.5f, 2.3f); // above the floor, below the raised top
  for (int32_t counter : {0, 1, 20, 25, 29, 30, 31, 40}) {
    b.w->TeleportCounter = counter;
    // The limit is sharp: 29 still counts as closed and 30 as open.
    const bool closed = counter < 30;
    EXPECT_FLOAT_EQ(BoardHeightAt(*b.w, inside), closed ? 2.4f : 1.0f) << counter;
    EXPECT_EQ(PointBlockedShaped(*b.w, inside), closed) << counter;
    EXPECT_EQ(EnemyPointBlocked(*b.w, inside), closed) << counter;
    // SolidTopAt gives 0 when the point is not inside a solid, so an open teleport reads 0 here
    // although the ground height is 1.0.
    EXPECT_FLOAT_EQ(SolidTopAt(*b.w, inside), closed ? 2.4f : 0.0f) << counter;
    // A half size of 0.2 keeps all corners in the same cell, so the box has to agree with the
    // point.
    EXPECT_EQ(BoxBlockedShaped(*b.w, inside, 0.2f), closed) << counter;
    EXPECT_EQ(EnemyBoxBlocked(*b.w, inside, 0.2f), closed) << counter;
    EXPECT_FLOAT_EQ(BoxSolidTop(*b.w, inside, 0.2f), closed ? 2.4f : 0.0f) << counter;
  }
}

TEST(BoardHeight, PointsOffTheBoardUseTheEdgeCells) {
  BoardFixture b(1, 8);
  // The two corner cells get heights of their own, 3.0 and 4.0, so the result tells which edge
  // each coordinate was clamped to.
  b.w->Cell(0, 0) = {12, 0, 1, 0};
  b.w->Cell(127, 127) = {16, 0, 1, 0};
  EXPECT_FLOAT_EQ(BoardHeightAt(*b.w, {-5, 0, -3}), 3.0f);
  EXPECT_FLOAT_EQ(BoardHeightAt(*b.w, {400, 0, 1e9f}), 4.0f);
  EXPECT_FLOAT_EQ(BoardHeightAt(*b.w, {NAN, 0, NAN}), 3.0f); // NaN falls to the low edge
}

using named_case::PrintTo;

// creature and enemy say whether the point is blocked for each of them; solidTop is 0 where the
// point has no solid top above it.
struct SolidCase {
  const char* what;
  int32_t piece, height, decor, floor;
  float fx, fz, y;
  bool creature, enemy;
  float solidTop;
};

class SolidityTest : public ::testing::TestWithParam<SolidCase> {};

// One point goes through all three queries, so a change to one solidity rule shows up beside the
// others.
TEST_P(SolidityTest, CreatureAndEnemiesSeeTheirOwnSolids) {
  const SolidCase& c = GetParam();
  BoardFixture b(c.piece, c.height, c.decor, c.floor);
  TVec3 p = b.At(c.fx, c.fz, c.y);
  EXPECT_EQ(PointBlockedShaped(*b.w, p), c.creature) << c.what;
  EXPECT_EQ(EnemyPointBlocked(*b.w, p), c.enemy) << c.what;
  EXPECT_FLOAT_EQ(SolidTopAt(*b.w, p), c.solidTop) << c.what;
}

// A point level with a flat top of 2.0 is outside, but one level with the dry floor at -200 is
// inside. Enemies are kept out of any cell of height 0 and out of both halves of a cut block,
// whereas the creature may enter the open half. The tree rows have height 0, which already blocks
// enemies, so they show the tree's own shape for the creature alone. Decorations block even at y
// 50 and give no top.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolidityTest,
    ::testing::Values(
        SolidCase{"below a flat top", 1, 8, 0, -200, 0.5f, 0.5f, 1.9f, true, true, 2.0f},
        SolidCase{"above a flat top", 1, 8, 0, -200, 0.5f, 0.5f, 2.0f, false, false, 0.0f},
        SolidCase{"dry floor above", 1, 0, 0, -200, 0.5f, 0.5f, -100, false, true, -200},
        SolidCase{"dry floor at", 1, 0, 0, -200, 0.5f, 0.5f, -200, true, true, -200},
        SolidCase{"water floor", 1, 0, 0, 0, 0.5f, 0.5f, -0.5f, true, true, 0},
        SolidCase{"below a ramp", 3, 4, 0, -200, 0.0f, 0.5f, 1.2f, true, true, 1.25f},
        SolidCase{"above a ramp", 3, 4, 0, -200, 0.99f, 0.5f, 0.8f, false, false, 0},
        SolidCase{"on a block half", 24, 4, 0, -200, 0.7f, 0.3f, 0.5f, true, true, 1.0f},
        SolidCase{"off a block half", 24, 4, 0, -200, 0.3f, 0.7f, 0.5f, false, true, 0},
        SolidCase{"fir tree high up", 0, 0, 1, -200, 0.05f, 0.05f, 50, true, true, 0},
        SolidCase{"palm inside", 0, 0, 2, -200, 0.5f, 0.5f, 50, true, true, 0},
        SolidCase{"palm at the rim", 0, 0, 2, -200, 0.05f, 0.5f, 50, false, true, 0},
        SolidCase{"blue lantern inside", 1, 8, 6, -200, 0.5f, 0.5f, 50, true, false, 0},
        SolidCase{"barrel inside", 1, 8, 7, -200, 0.5f, 0.5f, 50, true, false, 0},
        SolidCase{"orange lantern inside", 1, 8, 5, -200, 0.5f, 0.5f, 50, true, true, 0},
        SolidCase{"grass", 1, 8, 8, -200, 0.5f, 0.5f, 50, false, false, 0},
        SolidCase{"no piece, height 0", 0, 0, 0, -200, 0.5f, 0.5f, 50, false, true, 0}));

TEST(Solidity, ClosedTeleportAndScalesTops) {
  BoardFixture b(1, 4);
  b.w->Params().TeleportPos = {10.5f, 0, 20.5f};
  EXPECT_FLOAT_EQ(SolidTopAt(*b.w, b.At(0.5f, 0.5f, 2.3f)), 2.4f);
  EXPECT_TRUE(PointBlockedShaped(*b.w, b.At(0.5f, 0.5f, 2.3f)));
  // Opening the teleport leaves the ground at 1.0, so the point at 2.3 becomes free.
  b.w->TeleportCounter = 30;
  EXPECT_FALSE(PointBlockedShaped(*b.w, b.At(0.5f, 0.5f, 2.3f)));
  b.w->Params().ScalesPos = {10.5f, 0, 20.5f};
  // The point at 1.05 lies above the plain ground and below the scales' 1.1, so the extra 0.1
  // alone makes it solid.
  EXPECT_FLOAT_EQ(SolidTopAt(*b.w, b.At(0.5f, 0.5f, 1.05f)), 1.1f);
}

// The tops are worked out in double: a point resting on a height that rounded down to float
// (as BoardHeightAt hands it out) still lies inside the solid, and the decoration rims compare
// against the exact 0.1 and 0.9.
struct ExactCase {
  // y is the float that BoardHeightAt returns for the plain cases, and solidTop is compared
  // exactly, without a tolerance.
  const char* what;
  int32_t piece, height, decor;
  bool scales, teleport;
  float x, y;
  float solidTop;
};

class ExactThresholdTest : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactThresholdTest, RoundedDownTopsStillHoldThePoint) {
  const ExactCase& c = GetParam();
  auto w = std::make_unique<TWorld>();
  // The cell is in column 0 so that x itself is the fraction across it. In column 10 the sum 10 +
  // 0.13f would round and shift the ramp's height.
  w->Cell(0, 20) = {c.height, c.decor, c.piece, 0};
  w->Floor = -200;
  w->Params().ScalesPos = c.scales ? TVec3{0.5f, 0, 20.5f} : TVec3{100.5f, 0, 100.5f};
  w->Params().TeleportPos = c.teleport ? TVec3{0.5f, 0, 20.5f} : TVec3{110.5f, 0, 110.5f};
  TVec3 p{c.x, c.y, 20.5f};
  // The palm cases stand at y 50, far from the ground, so the height check does not apply to them.
  if (c.decor == 0) {
    EXPECT_EQ(BoardHeightAt(*w, p), c.y) << c.what;
  }
  // Comparing against the top after rounding it to float would call this point level with the top
  // and let it through.
  EXPECT_TRUE(PointBlockedShaped(*w, p)) << c.what;
  EXPECT_TRUE(EnemyPointBlocked(*w, p)) << c.what;
  EXPECT_EQ(SolidTopAt(*w, p), c.solidTop) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ExactThresholdTest,
                         ::testing::Values(
                             // 0.25 + 0.1 rounds down to 0.34999999f
                             ExactCase{"scales", 1, 1, 0, true, false, 0.5f, 0.35f, 0.35f},
                             // 0.25 + 1.4 rounds down to 1.64999998f
                             ExactCase{"closed teleport", 1, 1, 0, false, true, 0.5f, 1.65f, 1.65f},
                             // lerp(1.25, 0.75, 0.13f) = 1.18500000238 rounds down to 1.18499994f
                             ExactCase{"ramp", 3, 4, 0, false, false, 0.13f, 1.185f, 1.185f},
                             // 0.1f lies above 0.1 and 0.9f below 0.9
                             ExactCase{"palm inner rim low", 0, 0, 2, false, false, 0.1f, 50, 0},
                             ExactCase{"palm inner rim high", 0, 0, 2, false, false, 0.9f, 50, 0}),
                         [](const auto& info) {
                           // The test framework does not accept spaces in the names of
                           // parameterised tests.
                           std::string name = info.param.what;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

TEST(Solidity, BoxTestsProbeTheCentreAndFourCorners) {
  BoardFixture b(0, 0);
  b.w->Cell(11, 21) = {8, 0, 1, 0};
  TVec3 p = b.At(0.9f, 0.9f, 1.0f); // centre in (10, 20), one corner in (11, 21)
  EXPECT_FALSE(PointBlockedShaped(*b.w, p));
  // With a half size of 0.15 the far corner reaches (11.05, 21.05) in the next cell; with 0.05 it
  // stops at (10.95, 20.95) and the box stays free.
  EXPECT_TRUE(BoxBlockedShaped(*b.w, p, 0.15f));
  EXPECT_FLOAT_EQ(BoxSolidTop(*b.w, p, 0.15f), 2.0f);
  EXPECT_FALSE(BoxBlockedShaped(*b.w, p, 0.05f));
  b.w->Cell(10, 20) = {8, 0, 1, 0}; // an enemy never enters a cell of height 0 ...
  b.w->Cell(11, 21) = {0, 0, 1, 0}; // ... nor its corner
  // At y 3.0 the box is above the 2.0 top, so it can be blocked only by a cell of height 0 under
  // it.
  EXPECT_TRUE(EnemyBoxBlocked(*b.w, b.At(0.9f, 0.9f, 3.0f), 0.15f));
}

TEST(UnitOverlap, IgnoresItselfAndUnitsThatAreNotLive) {
  THeadlessHost host;
  TWorld& w = host.World();
  w.UnitCount = 4;
  // All four units stand on one spot, so distance rules none of them out and only the filters
  // decide who is found.
  for (int i = 1; i <= 4; ++i) {
    w.Units[i] = {};
    w.Units[i].Active = w.Units[i].Alive = 1;
    w.Units[i].Radius = 0.3f;
    w.Units[i].Pos = {10, 0, 10};
  }
  w.Units[2].Active = 0;
  w.Units[3].Alive = 0;
  // Unit 1 skips itself, the inactive unit 2 and the dead unit 3, which leaves 4.
  EXPECT_EQ(FindUnitNearOffset(w, 1, {0, 0, 0}), 4);
  EXPECT_EQ(FindUnitNearOffset(w, 4, {0, 0, 0}), 1);
  // The radii add up to 0.3 + 0.3 = 0.6, and the two offsets lie just outside and just inside
  // that.
  EXPECT_FALSE(UnitNearOffset(w, 1, {0.61f, 0, 0}));
  EXPECT_TRUE(UnitNearOffset(w, 1, {0.59f, 0, 0}));
  w.Units[4].Alive = 0;
  EXPECT_FALSE(UnitNearOffset(w, 1, {0, 0, 0}));
  w.Units[1].Radius = 0.2f;
  // Unit 3 is not alive, yet the question is still answered for it; the limit falls between 0.39
  // and 0.41.
  EXPECT_TRUE(HeroNearOffset(host.Form(), 3, {0.39f, 0, 0}));
  EXPECT_FALSE(HeroNearOffset(host.Form(), 3, {0.41f, 0, 0}));
}

// The heading runs from (a, b) to (c, d). The diagonals follow one formula, but the axes are cases
// of their own that do not lie between their neighbours: (1, 0) gives 3 pi / 2, while the
// diagonals beside it give pi / 4 and 3 pi / 4. Both directions along the second axis give 0, and
// two equal points give 3 pi / 2.
TEST(Angles, HeadingBetweenWithItsAxisCases) {
  struct Case {
    double a, b, c, d, want;
  } cases[] = {{0, 0, 1, 0, 3 * kPi / 2},  {0, 0, -1, 0, kPi / 2},
               {0, 0, 0, 0, 3 * kPi / 2},  {0, 0, 0, 1, 0},
               {0, 0, 0, -1, 0},           {0, 0, 1, 1, 3 * kPi / 4},
               {0, 0, -1, 1, 5 * kPi / 4}, {0, 0, -1, -1, 7 * kPi / 4},
               {0, 0, 1, -1, kPi / 4}};
  for (const Case& c : cases)
    EXPECT_NEAR(HeadingBetween(c.a, c.b, c.c, c.d), c.want, 1e-12) << c.c << "," << c.d;
}

// A gap smaller than the step lands exactly on the target, also across zero: from 6.27 to 0.01 is
// about 0.023, less than 0.05. From 0.5 to 4.0 the angle still grows, to 0.6, although the way
// down through zero would be shorter.
TEST(Angles, TurnTowardTakesTheShortWayOnlyAcrossZero) {
  struct Case {
    double cur, target, step, want;
  } cases[] = {{6.2, 0.1, 0.05, 6.25},  {0.02, 6.27, 0.05, 6.27}, {1.0, 1.02, 0.05, 1.02},
               {0.5, 4.0, 0.1, 0.6},    {3.0, 2.0, 0.1, 2.9},     {1.0, 1.0, 0.1, 1.0},
               {6.27, 0.01, 0.05, 0.01}};
  for (const Case& c : cases)
    EXPECT_NEAR(TurnToward(c.cur, c.target, c.step), c.want, 1e-9) << c.cur << "->" << c.target;
}

TEST(Angles, AnglesBetweenLeavesTheCallersValueOnItsOpenAxes) {
  // -1 is no result these calls produce, so it shows when an entry was left untouched. Entry 0 is
  // the pitch and entry 1 the yaw.
  float angles[2] = {-1, -1};
  AnglesBetween({0, 0, 0}, {0, 1, 1}, angles); // dx = 0: yaw left alone
  EXPECT_EQ(angles[1], -1);
  EXPECT_NEAR(angles[0], kPi / 2 + std::atan(1.0), 1e-6);
  // The calls share one array and their order matters: the pitch expected below is the one left by
  // the first call.
  AnglesBetween({0, 0, 0}, {1, 0, 0}, angles); // dz = 0, dy = 0 with d > 0: pitch left alone
  EXPECT_NEAR(angles[1], kPi / 2, 1e-6);
  EXPECT_NEAR(angles[0], kPi / 2 + std::atan(1.0), 1e-6);
  AnglesBetween({1, 0, 0}, {0, -1, 0}, angles);
  EXPECT_NEAR(angles[1], 3 * kPi / 2, 1e-6);
  // With dy = -1 and a horizontal distance of 1 the pitch is pi + pi / 4.
  EXPECT_NEAR(angles[0], kPi + std::atan(1.0), 1e-6);
  AnglesBetween({0, 2, 0}, {0, 1, 0}, angles); // straight down
  EXPECT_NEAR(angles[0], 3 * kPi / 2, 1e-6);
}
