// The effects' reach test around the creature gives the extended-precision distance's answer
// everywhere, also for points on the edge of the reach, where the quick double test stands
// aside, and after the creature has moved.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/delphi_math.h"
#include "game/effect_step.h"
#include "game/form.h"
#include "game/random.h"

namespace {

bool ExtendedAnswer(const TVec3& p, const TVec3& q) {
  return static_cast<double>(Trunc(p.y)) + 15 > Distance(p, q);
}

TEST(NearPlayer, MatchesTheExtendedDistanceOnAndAroundTheEdge) {
  Tvform f;
  RandSeed = 7;
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const TVec3 players[] = {
      {64, 2.5f, 64}, {20.25f, -3.7f, 110}, {64, 0, 64}, {64, -20, 64}, {64, kNaN, 64}};
  int inside = 0, outside = 0;
  TPlayerReach reach; // kept across the creature's moves, as in one effect pass
  for (const TVec3& p : players) {
    f.World->Units[f.PlayerUnit].Pos = p;
    const double edge = Trunc(p.y) + 15.0;
    for (int k = 0; k < 20000; ++k) {
      // Directions all round, at distances from well inside to well outside, most of them
      // within a few float steps of the edge.
      const double a = 2 * M_PI * Random(), b = M_PI * Random() - M_PI / 2;
      const double d = k % 4 == 0 ? edge * (0.5 + Random()) : edge * (1 + (Random() - 0.5) * 4e-6);
      const TVec3 q{static_cast<float>(p.x + d * std::cos(a) * std::cos(b)),
                    static_cast<float>(p.y + d * std::sin(b)),
                    static_cast<float>(p.z + d * std::sin(a) * std::cos(b))};
      const bool expected = ExtendedAnswer(p, q);
      ASSERT_EQ(reach.Contains(f, q), expected);
      ASSERT_EQ(NearPlayer(f, q), expected)
          << "player " << p.y << " point " << q.x << " " << q.y << " " << q.z;
      (expected ? inside : outside) += 1;
    }
  }
  EXPECT_GT(inside, 1000);
  EXPECT_GT(outside, 1000);
  // Off the finite range the answer is no.
  f.World->Units[f.PlayerUnit].Pos = {64, 2, 64};
  EXPECT_FALSE(NearPlayer(f, {std::numeric_limits<float>::infinity(), 2, 64}));
  EXPECT_FALSE(NearPlayer(f, {kNaN, 2, 64}));
}

} // namespace
