/*
 * Pins down the number helpers the game rules build on: conversion from double to int32_t, the
 * random generator and small value builders. The generator tests set the shared RandSeed first,
 * because each call replaces it and the next result depends on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/delphi_math.h"
#include "engine/values.h"
#include "game/random.h"

TEST(DelphiMath, TruncDropsTheFractionTowardZero) {
  struct Case {
    double v;
    int32_t want;
  } cases[] = {{2.9, 2}, {-2.9, -2}, {0.5, 0}, {-0.5, 0}, {127.999, 127}, {-1e-9, 0}};
  for (const Case& c : cases) EXPECT_EQ(Trunc(c.v), c.want) << c.v;
}

TEST(DelphiMath, RoundSendsHalvesToTheEvenNeighbour) {
  struct Case {
    double v;
    int32_t want;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
  for (const Case& c : cases) EXPECT_EQ(Round(c.v), c.want) << c.v;
}

TEST(DelphiMath, NonFiniteAndOutOfRangeGiveTheIndefiniteValue) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double v : {inf, -inf, std::nan(""), 3e9, -3e9}) {
    EXPECT_EQ(Trunc(v), INT32_MIN) << v;
    EXPECT_EQ(Round(v), INT32_MIN) << v;
  }
  // The range check applies after the fraction is dropped: 2147483647.5 is above the largest
  // int32_t but still converts to it.
  EXPECT_EQ(Trunc(2147483647.5), 2147483647);
  EXPECT_EQ(Trunc(-2147483648.5), INT32_MIN);
}

TEST(RandomGenerator, FollowsTheLinearCongruence) {
  RandSeed = 0;
  EXPECT_EQ(Random(100), 0); // seed 1: high word of 100 * 1
  EXPECT_EQ(RandSeed, 1u);
  // The seed is now 1 * 134775813 + 1 = 134775814, and the high word of 100 times that is 3.
  EXPECT_EQ(Random(100), static_cast<int32_t>((100ull * 134775814u) >> 32));
  EXPECT_EQ(RandSeed, 134775814u);

  RandSeed = 0xFFFFFFFFu;
  double r = Random(); // seed wraps to 0xFFFFFFFF * 134775813 + 1 mod 2^32
  // Unsigned arithmetic wraps modulo 2^32 by itself; 0xFFFFFFFF acts as -1, so the result is
  // 4160191484 and r about 0.9686.
  uint32_t next = 0xFFFFFFFFu * 134775813u + 1u;
  EXPECT_EQ(RandSeed, next);
  EXPECT_DOUBLE_EQ(r, next / 4294967296.0);
  EXPECT_GE(r, 0.0);
  EXPECT_LT(r, 1.0);
}

TEST(RandomGenerator, StaysInRangeForSmallBounds) {
  RandSeed = 77;
  for (int i = 0; i < 1000; ++i) {
    int32_t v = Random(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
  }
}

TEST(ValueBuilders, LerpDistanceAndColours) {
  EXPECT_DOUBLE_EQ(Lerp(2, 4, 0.25), 2.5);
  EXPECT_DOUBLE_EQ(Lerp(2, 4, 1.5), 5);
  EXPECT_DOUBLE_EQ(Lerp(2, 4, -1), 0);
  EXPECT_FLOAT_EQ(Distance({1, 2, 3}, {1, 2, 3}), 0);
  EXPECT_FLOAT_EQ(Distance({0, 0, 0}, {3, 4, 0}), 5);
  TColor4 c = TKVOGL::Color4f(1, 0.5f, 0.15f, 1);
  EXPECT_EQ(c.r, 1);
  EXPECT_EQ(c.g, 0.5f);
  EXPECT_EQ(c.b, 0.15f);
  EXPECT_EQ(c.a, 1);
}
