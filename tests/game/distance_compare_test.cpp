// The quick distance comparisons give the extended-precision Distance's answers: for points
// within a few float steps of the limit, where the quick test must stand aside, for limits
// too small or too large to square, and for points off the finite range.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/distance_compare.h"
#include "game/random.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

void ExpectDistanceAnswers(const TVec3& a, const TVec3& b, double limit) {
  const float d = Distance(a, b);
  ASSERT_EQ(DistanceAbove(a, b, limit), d > limit) << limit << " " << d;
  ASSERT_EQ(DistanceBelow(a, b, limit), d < limit) << limit << " " << d;
  ASSERT_EQ(DistanceAtMost(a, b, limit), d <= limit) << limit << " " << d;
  ASSERT_EQ(DistanceBelow(a, b, distance_compare::TLimit(limit)), d < limit) << limit << " " << d;
  ASSERT_EQ(TDistanceOf(a, b).Above(limit), d > limit) << limit << " " << d;
}

TEST(DistanceCompare, MatchesDistanceOnAndAroundTheLimit) {
  RandSeed = 3;
  const double limits[] = {0.2, 0.3, 2 * 0.38f, 1.3 * 0.5f, 15, 1e-9, 1e12};
  int below = 0, above = 0;
  for (double limit : limits)
    for (int k = 0; k < 20000; ++k) {
      const TVec3 a{static_cast<float>(128 * Random()), static_cast<float>(4 * Random()),
                    static_cast<float>(128 * Random())};
      // Directions all round, most of them within a few float steps of the limit.
      const double t = 2 * M_PI * Random(), s = M_PI * Random() - M_PI / 2;
      const double r = k % 4 == 0 ? limit * 2 * Random() : limit * (1 + (Random() - 0.5) * 4e-6);
      const TVec3 b{static_cast<float>(a.x + r * std::cos(t) * std::cos(s)),
                    static_cast<float>(a.y + r * std::sin(s)),
                    static_cast<float>(a.z + r * std::sin(t) * std::cos(s))};
      ExpectDistanceAnswers(a, b, limit);
      (Distance(a, b) < limit ? below : above) += 1;
    }
  EXPECT_GT(below, 10000);
  EXPECT_GT(above, 10000);
}

TEST(DistanceCompare, OddPointsAndLimitsGiveDistancesAnswers) {
  const TVec3 points[] = {{0, 0, 0},     {1e-30f, 0, 0}, {3e38f, -3e38f, 0}, {kInf, 0, 0},
                          {-kInf, 0, 0}, {kNaN, 0, 0},   {0, kNaN, 5},       {5, 0, kInf}};
  const double limits[] = {0, -1, 1e-30, 1e-10, 0.5, 1e15, 1e30, kInf, -kInf, kNaN};
  for (const TVec3& a : points)
    for (const TVec3& b : points)
      for (double limit : limits) ExpectDistanceAnswers(a, b, limit);
}

} // namespace
