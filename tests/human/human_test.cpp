// A person who sees only the screen, reacts 200 ms late and presses the arrows, Ctrl and Space
// at most every 150 ms can finish every sample level on Normal with the first hero: on at least
// four of five seeds, losing at most two lives on the way.

#include <gtest/gtest.h>

#include <string>

#include "autopilot/player_start.h"
#include "game/form.h"
#include "game/levels.h"
#include "game/world_lists.h"
#include "human/human_pilot.h"
#include "support/host.h"
#include "tools/gdata_support.h"

namespace {

constexpr int32_t kNormal = 1;
constexpr int32_t kFirstHero = 1;
constexpr int kSeeds = 5, kFinishesWanted = 4;
// A new game on Normal has five spare lives for fourteen levels: a level that takes more than
// two of them would end a learner's game within a few levels.
constexpr int kLivesALearnerLoses = 2;

class HumanLevel : public testing::TestWithParam<int> {};

TEST_P(HumanLevel, FinishesOnFourOfFiveSeeds) {
  SKIP_WITHOUT_SAMPLE_DATA();
  const int level = GetParam();
  int finished = 0;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    THeadlessHost host(seed);
    BeginAsPlayer(host, level, kFirstHero, kNormal);
    TWorld& w = host.World();
    ASSERT_EQ(w.GameState, TGameState::Game);
    ASSERT_EQ(w.Level, level);

    THumanPilot pilot(seed, level);
    // Three countdowns: time enough to lose two lives to the clock and still finish.
    const TPilotRun run =
        PlayAsHuman(host, pilot, (kLivesALearnerLoses + 1) * w.Bodies[kPlayerUnit].TimeLeft);
    PrintRun(level, seed, run);
    const bool won = level != kLastLevel || host.Form().FrontEndState == TFrontEndState::Ending;
    if (run.Finished && won && run.LivesLost <= kLivesALearnerLoses) ++finished;
  }
  EXPECT_GE(finished, kFinishesWanted);
}

INSTANTIATE_TEST_SUITE_P(Levels, HumanLevel, testing::Range(1, kLastLevel + 1),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

} // namespace
