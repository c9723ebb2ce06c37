// A person who sees only the screen, reacts 200 ms late and presses the arrows, Ctrl and Space
// at most every 150 ms can finish every sample level on Normal with the first hero: on at least
// four of five seeds, losing at most two lives on the way.

#include <gtest/gtest.h>

#include <string>

#include "game/levels.h"
#include "human/level_gate.h"
#include "tools/gdata_support.h"

namespace {

class HumanLevel : public testing::TestWithParam<int> {};

TEST_P(HumanLevel, FinishesOnFourOfFiveSeeds) {
  SKIP_WITHOUT_SAMPLE_DATA();
  ExpectTheGateHolds(
      GetParam(), kPractisedPlayer,
      [](int level, uint32_t seed, const TLevelPlay& play) { PrintRun(level, seed, play.Run); });
}

INSTANTIATE_TEST_SUITE_P(Levels, HumanLevel, testing::Range(1, kLastLevel + 1),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

} // namespace
