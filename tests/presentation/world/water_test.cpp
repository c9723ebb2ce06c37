/*
 * Checks the ripple simulation on its own, without a view or GL. Ripples are written into the
 * current height buffer, a step combines it with the older buffer and swaps the two, and normals
 * are taken from the older one. UpdateWater ties these together: it blends the previous and next
 * normals by the tween, advances the tween, and runs a step once the tween reaches a whole. The
 * remaining cases cover the triangle normal, float rounding, the wrapping of lattice indices and a
 * long run that must stay bounded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/random.h"
#include "presentation/view.h"
#include "presentation/world/water.h"
#include "support/host.h"

namespace {

class Water : public ::testing::Test {
protected:
  void SetUp() override { InitWater(w); }

  // Cur and Old look up the buffer index on each call, so after a step the same expression names
  // the other array.
  int32_t& Cur(int i, int j) { return w.Heights[w.CurBuffer](i, j); }
  int32_t& Old(int i, int j) { return w.Heights[w.OtherBuffer](i, j); }

  std::unique_ptr<TWaterField> field = std::make_unique<TWaterField>();
  TWaterField& w = *field;
};

// Counts over -2..82, so stray writes into the border around the live entries 0..80 are found too.
int CountNonZero(const TWaterGrid<int32_t>& h) {
  int n = 0;
  for (int i = -2; i <= 82; ++i)
    for (int j = -2; j <= 82; ++j) n += h(i, j) != 0;
  return n;
}

} // namespace

TEST_F(Water, InitLaysTheLatticeAndClearsBothBuffers) {
  // Both buffers are dirtied first, so the second InitWater has something to clear.
  Cur(3, 4) = 9;
  Old(3, 4) = 9;
  InitWater(w);
  EXPECT_EQ(w.CurBuffer, 0);
  EXPECT_EQ(w.OtherBuffer, 1);
  EXPECT_EQ(CountNonZero(w.Heights[0]) + CountNonZero(w.Heights[1]), 0);
  EXPECT_EQ(w.Grid(0, 0)[0], -800);
  EXPECT_EQ(w.Grid(0, 80)[1], 800);
  // A lattice coordinate is 20 x index - 800: 41 gives 20, and 2 gives -760.
  EXPECT_EQ(w.Grid(41, 2)[0], 20);
  EXPECT_EQ(w.Grid(41, 2)[1], -760);
}

// The disc has to stay within 1..79 on both axes. With radius 2, a centre at 3 reaches 1 and
// lands, while 2 reaches 0 and does not; at the far side 77 lands and 78 does not.
struct RippleCase {
  int32_t x, y, r;
  bool lands;
};

void PrintTo(const RippleCase& c, std::ostream* os) {
  *os << "at " << c.x << " " << c.y << ", radius " << c.r;
}

class RippleFit : public Water, public ::testing::WithParamInterface<RippleCase> {};

// A disc lands only when it fits inside the lattice with its whole radius.
TEST_P(RippleFit, LandsOnlyInside) {
  const RippleCase c = GetParam();
  AddRipple(w, c.x, c.y, c.r, 3);
  EXPECT_EQ(CountNonZero(w.Heights[w.CurBuffer]) > 0, c.lands);
  EXPECT_EQ(CountNonZero(w.Heights[w.OtherBuffer]), 0);
}

INSTANTIATE_TEST_SUITE_P(Edges, RippleFit,
                         ::testing::Values(RippleCase{2, 40, 2, false}, RippleCase{3, 40, 2, true},
                                           RippleCase{78, 40, 2, false},
                                           RippleCase{77, 40, 2, true}, RippleCase{40, 2, 2, false},
                                           RippleCase{40, 78, 2, false},
                                           RippleCase{40, 77, 2, true},
                                           RippleCase{40, 100, 2, false},
                                           RippleCase{2, 78, 1, true}));

TEST_F(Water, RippleOfRadiusTwoOverwritesADisc) {
  for (int i = 30; i <= 50; ++i)
    for (int j = 30; j <= 50; ++j) Cur(i, j) = 7;
  AddRipple(w, 40, 40, 2, 5);
  // The height is the strength times the radius less the distance rounded down: 5 x 2 at the
  // centre, 5 x 1 beside it and on the diagonals, 5 x 0 at distance 2. The old 7s there are
  // replaced, not added to.
  EXPECT_EQ(Cur(40, 40), 10);
  for (auto [i, j] :
       {std::pair{39, 39}, {40, 39}, {41, 39}, {39, 40}, {41, 40}, {39, 41}, {40, 41}, {41, 41}})
    EXPECT_EQ(Cur(i, j), 5) << i << "," << j;
  for (auto [i, j] : {std::pair{38, 40}, {42, 40}, {40, 38}, {40, 42}})
    EXPECT_EQ(Cur(i, j), 0) << i << "," << j;
  // Outside the disc the heights stay.
  EXPECT_EQ(Cur(38, 39), 7);
  EXPECT_EQ(Cur(42, 42), 7);
}

TEST_F(Water, RippleNearTheFarEdgeWritesUpToTheLastLiveEntry) {
  AddRipple(w, 40, 77, 2, 1);
  EXPECT_EQ(Cur(40, 79), 0); // distance 2: n = 0
  EXPECT_EQ(Cur(40, 78), 1);
  EXPECT_EQ(Cur(40, 77), 2);
  EXPECT_EQ(Cur(40, 76), 1);
  EXPECT_EQ(Cur(40, 80), 0);
  // A rim value of 0 looks the same as an entry never written, so 9s are planted on both rims to
  // prove that the ripple overwrites them.
  Cur(40, 79) = 9;
  Cur(40, 75) = 9;
  AddRipple(w, 40, 77, 2, 1);
  EXPECT_EQ(Cur(40, 79), 0);
  EXPECT_EQ(Cur(40, 75), 0);
}

struct StepCase {
  int32_t neighbourSum; // spread over the four neighbours of the cell
  int32_t older;        // the cell in the older buffer
  int32_t expected;
};

void PrintTo(const StepCase& c, std::ostream* os) {
  *os << "neighbours " << c.neighbourSum << ", older " << c.older;
}

class StepRule : public Water, public ::testing::WithParamInterface<StepCase> {};

// Half the neighbours' sum (toward zero) less the older value; only values above 1 are damped.
TEST_P(StepRule, AveragesAndDamps) {
  const StepCase c = GetParam();
  // The division drops the remainder, so the fourth neighbour takes what is left and the sum stays
  // exact: 7 is spread as 1, 1, 1, 4 and -3 as 0, 0, 0, -3.
  const int32_t quarter = c.neighbourSum / 4;
  Cur(40, 39) = quarter;
  Cur(40, 41) = quarter;
  Cur(39, 40) = quarter;
  Cur(41, 40) = c.neighbourSum - 3 * quarter;
  Old(40, 40) = c.older;
  const int32_t before = w.CurBuffer;
  StepWater(w);
  EXPECT_EQ(w.CurBuffer, 1 - before);
  EXPECT_EQ(w.OtherBuffer, before);
  // After the swap this is the entry that held the older value: the step writes its result over
  // the older buffer, which then becomes the current one.
  EXPECT_EQ(Cur(40, 40), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, StepRule,
                         ::testing::Values(StepCase{6, 0, 2},    // 3 becomes 2
                                           StepCase{4, 0, 1},    // 2 becomes 1
                                           StepCase{2, 0, 1},    // 1 stays
                                           StepCase{0, 0, 0},    // zero stays
                                           StepCase{-10, 0, -5}, // negatives stay
                                           StepCase{-3, 0, -1},  // toward zero
                                           StepCase{7, 0, 2},    // 3 becomes 2
                                           StepCase{8, 1, 2},    // 4 - 1 = 3 becomes 2
                                           StepCase{0, 5, -5}, StepCase{20, 0, 5})); // 10 becomes 5

TEST_F(Water, StepReadsTheZeroBorderAndNeverWritesIt) {
  Cur(1, 0) = 4;
  Cur(-1, 0) = 0;
  StepWater(w);
  EXPECT_EQ(Cur(0, 0), 1); // (0 + 4) div 2 = 2, damped to 1
  // Cur now names the buffer just written, so this looks for spill from the step into the border
  // rows and columns.
  for (int k = -2; k <= 82; ++k) {
    EXPECT_EQ(Cur(-1, k), 0);
    EXPECT_EQ(Cur(81, k), 0);
    EXPECT_EQ(Cur(k, -1), 0);
    EXPECT_EQ(Cur(k, 81), 0);
  }
}

TEST_F(Water, StepRestartsTheTween) {
  // The fraction is dropped rather than carried over into the next step.
  w.Tween = 0.7f;
  StepWater(w);
  EXPECT_EQ(w.Tween, 0);
}

struct NormalCase {
  TVec3 a, b, c, expected;
};

void PrintTo(const NormalCase& c, std::ostream* os) {
  for (const TVec3* p : {&c.a, &c.b, &c.c})
    *os << (p == &c.a ? "" : ", ") << p->x << " " << p->y << " " << p->z;
}

class Normal : public ::testing::TestWithParam<NormalCase> {};

// The normal is (b - a) x (c - a) divided by its length. For the raised case that is (0, 20, 20) x
// (20, 0, 0) = (0, 400, -400), which gives 0.7071 and -0.7071.
TEST_P(Normal, CrossOfTheTwoEdgesNormalised) {
  const NormalCase c = GetParam();
  const TVec3 n = TriangleNormal(c.a, c.b, c.c);
  EXPECT_NEAR(n.x, c.expected.x, 1e-6);
  EXPECT_NEAR(n.y, c.expected.y, 1e-6);
  EXPECT_NEAR(n.z, c.expected.z, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Normal,
    ::testing::Values(
        // A flat lattice cell: (i+1, j+1), (i+1, j+2), (i+2, j+1).
        NormalCase{{0, 0, 0}, {0, 20, 0}, {20, 0, 0}, {0, 0, -1}},
        // Raised at the second corner: the normal leans along the second axis.
        NormalCase{{0, 0, 0}, {0, 20, 20}, {20, 0, 0}, {0, 0.70710677f, -0.70710677f}},
        // A degenerate triangle is divided by 1, not by 0.
        NormalCase{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {0, 0, 0}}));

// The arithmetic runs wider than a float and only the results are stored as floats: inputs where
// float-only arithmetic ends one bit away.
TEST(WaterPrecision, IntermediatesWiderThanAFloat) {
  const float a = -0.373452961f, b = 0.370439053f, t = 0.524548173f;
  // The comparisons here are exact on purpose: the difference under test is a single bit, which a
  // tolerance would hide.
  EXPECT_EQ(LerpFloat(a, b, t), static_cast<float>(a + (static_cast<long double>(b) - a) * t));

  TVec3 v{-3369, -3690, -400};
  NormalizeVec(v);
  const long double len = std::sqrt(3369.0L * 3369 + 3690.0L * 3690 + 400.0L * 400);
  // The length is rounded to a float before the division, so the expected value has to round at
  // the same point.
  EXPECT_EQ(v.x, -3369 / static_cast<float>(len));

  const TVec3 n =
      TriangleNormal({0.333333343f, -1.14285719f, 0.363636374f}, {2, -0.571428597f, -0.636363626f},
                     {0, 0.142857149f, 0.636363626f});
  EXPECT_EQ(n.y, -0.0441509336f);
}

TEST_F(Water, NormalsComeFromTheOlderBufferAndFillOnlyTheInside) {
  Old(11, 12) = 20; // point B of cell (10, 10) is (11, 12)
  // A decoy: if the normals were read from the current buffer, this height would tilt the result
  // far from 0.7071.
  Cur(11, 12) = -999;
  ComputeWaterNormals(w);
  const TVec3 n = w.NextNormals(11, 11);
  EXPECT_NEAR(n.y, 0.70710677f, 1e-6);
  EXPECT_NEAR(n.z, -0.70710677f, 1e-6);
  EXPECT_NEAR(w.NextNormals(40, 40).z, -1, 1e-6);
  // A computed flat normal has z = -1, so 0 along the edges shows that they were left alone.
  for (int k = 0; k <= 80; ++k) {
    EXPECT_EQ(w.NextNormals(0, k).z, 0);
    EXPECT_EQ(w.NextNormals(80, k).z, 0);
    EXPECT_EQ(w.NextNormals(k, 0).z, 0);
    EXPECT_EQ(w.NextNormals(k, 80).z, 0);
  }
}

TEST_F(Water, UpdateBlendsTheNormalsAndRepeatsTheSeamRows) {
  for (int i = 0; i <= 80; ++i)
    for (int j = 0; j <= 80; ++j) {
      w.PrevNormals(i, j) = {0, 0, 1};
      w.NextNormals(i, j) = {0, 1, 0};
    }
  // Both sets hold the same vector at the seam entries, so their blend does not depend on the
  // tween.
  w.PrevNormals(79, 30) = {1, 0, 0};
  w.NextNormals(79, 30) = {1, 0, 0};
  w.PrevNormals(20, 79) = {0, 0, -1};
  w.NextNormals(20, 79) = {0, 0, -1};
  w.Tween = 0.25f;
  UpdateWater(w, 0.5f);
  // The blend uses the tween from before the call: 0.75 x (0, 0, 1) + 0.25 x (0, 1, 0). It is not
  // normalised again. Only then does the tween grow by 0.5.
  EXPECT_FLOAT_EQ(w.Normals(5, 5).y, 0.25f);
  EXPECT_FLOAT_EQ(w.Normals(5, 5).z, 0.75f);
  EXPECT_FLOAT_EQ(w.Normals(20, 1).z, -1);  // column 79 copied into column 1
  EXPECT_FLOAT_EQ(w.Normals(1, 30).x, 1);   // then row 79 into row 1
  EXPECT_FLOAT_EQ(w.Normals(20, 79).z, -1); // the source stays
  EXPECT_FLOAT_EQ(w.Tween, 0.75f);
  EXPECT_EQ(w.CurBuffer, 0); // no step yet
}

TEST_F(Water, AWholeUpdateRunsExactlyOneStep) {
  AddRipple(w, 40, 40, 2, 6);
  for (int call = 1; call <= 4; ++call) {
    const int32_t before = w.CurBuffer;
    // This has to be a copy, because the update hands the next normals on as the previous ones and
    // may then refill them.
    const TWaterGrid<TVec3> next = w.NextNormals;
    UpdateWater(w, 1.0f);
    EXPECT_EQ(w.CurBuffer, 1 - before) << call;
    EXPECT_EQ(w.Tween, 0) << call;
    EXPECT_EQ(w.PrevNormals(40, 40).z, next(40, 40).z) << call;
  }
  // Half updates step on every second call.
  UpdateWater(w, 0.5f);
  // Four swaps have brought the index back to 0, and the first half update leaves it there with
  // the tween at 0.5.
  EXPECT_EQ(w.CurBuffer, 0);
  UpdateWater(w, 0.5f);
  EXPECT_EQ(w.CurBuffer, 1);
}

// The start-up drops, then a long run: the integer field stays small.
TEST_F(Water, TheStartUpFieldStaysBounded) {
  // A fixed seed makes the drops the same on each run.
  RandSeed = 7;
  for (int k = 0; k < 500; ++k) {
    // The draws happen in the order written, s then y then x, so reordering them would change the
    // drops. A y above 77 does not fit at radius 2; such a drop adds nothing and only the step
    // runs.
    const int32_t s = Random(7), y = Random(304) + 7, x = Random(64) + 7;
    AddRipple(w, x, y, 2, s);
    StepWater(w);
  }
  for (int k = 0; k < 56; ++k) UpdateWater(w, 1.0f);
  int32_t peak = 0;
  // The peak is taken after every step, so a passing spike counts as much as steady growth.
  for (int step = 0; step < 20000; ++step) {
    StepWater(w);
    for (int i = 0; i <= 80; ++i)
      for (int j = 0; j <= 80; ++j) peak = std::max(peak, std::abs(Cur(i, j)));
  }
  EXPECT_LT(peak, 1000);
}

// The repeat is 78 entries, and negative n must wrap upwards: -1 gives 77, where a plain % would
// leave -1. For the smallest int32_t the remainder is -50, and -50 + 78 = 28.
struct WrapCase {
  int32_t n, wrapped;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << "n " << c.n;
}

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BringsIntoTheRepeat) {
  EXPECT_EQ(WrapWaterRow(GetParam().n), GetParam().wrapped);
  EXPECT_EQ(WrapWaterColumn(GetParam().n), GetParam().wrapped);
}

INSTANTIATE_TEST_SUITE_P(Table, Wrap,
                         ::testing::Values(WrapCase{0, 0}, WrapCase{77, 77}, WrapCase{78, 0},
                                           WrapCase{79, 1}, WrapCase{-1, 77}, WrapCase{-78, 0},
                                           WrapCase{-79, 77}, WrapCase{157, 1},
                                           WrapCase{1000000001, 1000000001 % 78},
                                           WrapCase{-2147483647 - 1, 28}));
