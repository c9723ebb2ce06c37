// A newcomer, with the human pilot's eyes and hands at their least sure, can finish every sample
// level on Normal with the first hero: on at least four of five seeds, losing at most two lives.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/levels.h"
#include "human/level_gate.h"
#include "tools/gdata_support.h"

namespace {

class NoviceLevel : public testing::TestWithParam<int> {};

TEST_P(NoviceLevel, FinishesOnFourOfFiveSeeds) {
  SKIP_WITHOUT_SAMPLE_DATA();
  ExpectTheGateHolds(GetParam(), kNewcomer, [](int level, uint32_t seed, const TLevelPlay& play) {
    std::printf("level %d seed %u novice: %s, lives lost %d, clock used %.0f %%\n", level, seed,
                play.Won ? "finished" : "not finished", play.Run.LivesLost,
                100.0 * play.Run.Steps / play.Run.TimeLimit);
  });
}

INSTANTIATE_TEST_SUITE_P(Levels, NoviceLevel, testing::Range(1, kLastLevel + 1),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

} // namespace
