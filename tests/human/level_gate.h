#pragma once
// The gate of the pilots' level tests: a sample level finished on at least four of five seeds,
// losing at most two lives.

#include <gtest/gtest.h>

#include <cstdint>

#include "human/level_play.h"

constexpr uint32_t kGateSeeds = 5;
constexpr int kGateFinishes = 4;

// Plays the level from each seed as the profile plays it, printing each play.
template <class Print>
void ExpectTheGateHolds(int level, const TPilotProfile& profile, Print print) {
  int finished = 0;
  for (uint32_t seed = 1; seed <= kGateSeeds; ++seed) {
    const TLevelPlay play = PlayLevel(level, seed, profile);
    ASSERT_TRUE(play.Started);
    print(level, seed, play);
    if (play.Counts()) ++finished;
  }
  EXPECT_GE(finished, kGateFinishes);
}
