// A player who only presses keys can finish every sample level on Normal with the first hero:
// the autopilot eats its way to 12 segments, walks onto the scales and into the teleport (on
// the last level it wins the finale) before the countdown runs out, from three seeds each.

#include <gtest/gtest.h>

#include <tuple>

#include "autopilot/pilot.h"
#include "autopilot/player_start.h"
#include "game/form.h"
#include "game/world_lists.h"
#include "support/host.h"
#include "tools/gdata_support.h"

namespace {

constexpr int kNormal = 1;
constexpr int kFirstHero = 1;

class AutopilotLevel : public testing::TestWithParam<std::tuple<int, uint32_t>> {};

TEST_P(AutopilotLevel, FinishesTheLevelInTime) {
  SKIP_WITHOUT_SAMPLE_DATA();
  const auto [level, seed] = GetParam();
  THeadlessHost host(seed);
  BeginAsPlayer(host, level, kFirstHero, kNormal);
  TWorld& w = host.World();
  ASSERT_EQ(w.GameState, 1);
  ASSERT_EQ(w.Level, level);

  TPilot pilot(host);
  const TPilotRun run = pilot.PlayLevel(3 * w.Bodies[kPlayerUnit].TimeLeft);
  PrintRun(level, seed, run);
  EXPECT_TRUE(run.Finished);
  EXPECT_EQ(run.TimeOuts, 0);
  EXPECT_LE(run.Steps, run.TimeLimit);
  EXPECT_GE(run.Segments, 12);
  if (level == 1) {
    EXPECT_LE(2 * run.Steps, run.TimeLimit);
    EXPECT_EQ(run.LivesLost, 0);
  }
  if (level == 14) {
    EXPECT_EQ(w.GameState, 2);
    EXPECT_EQ(host.Form().FrontEndState, TFrontEndState::Ending);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotLevel,
                         testing::Combine(testing::Range(1, 15), testing::Values(1u, 2u, 3u)),
                         [](const testing::TestParamInfo<std::tuple<int, uint32_t>>& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

} // namespace
