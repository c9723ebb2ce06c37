// A person who sees only the screen, reacts 200 ms late and presses the arrows, Ctrl and Space
// at most every 150 ms can finish every sample level on Normal with the first hero: on at least
// four of five seeds, losing at most two lives on the way.

#include <gtest/gtest.h>

#include <string>

#include "game/levels.h"
#include "human/level_play.h"
#include "tools/gdata_support.h"

namespace {

constexpr int kSeeds = 5, kFinishesWanted = 4;

class HumanLevel : public testing::TestWithParam<int> {};

TEST_P(HumanLevel, FinishesOnFourOfFiveSeeds) {
  SKIP_WITHOUT_SAMPLE_DATA();
  const int level = GetParam();
  int finished = 0;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    const TLevelPlay play = PlayLevel(level, seed, kPractisedPlayer);
    ASSERT_TRUE(play.Started);
    PrintRun(level, seed, play.Run);
    if (play.Counts()) ++finished;
  }
  EXPECT_GE(finished, kFinishesWanted);
}

INSTANTIATE_TEST_SUITE_P(Levels, HumanLevel, testing::Range(1, kLastLevel + 1),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

} // namespace
