// A person who knows the way only from the paved path, sees nothing of the game's random
// future and presses the arrows, Ctrl and Space at most every 150 ms can finish every sample
// level on Normal with the first hero, losing at most one life on each, from three seeds.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "autopilot/player_start.h"
#include "game/random.h"
#include "game/world_lists.h"
#include "human/human_pilot.h"
#include "support/host.h"
#include "tools/gdata_support.h"

namespace {

constexpr int32_t kNormal = 1;
constexpr int32_t kFirstHero = 1;

class HumanLevel : public testing::TestWithParam<std::tuple<int, uint32_t>> {};

TEST_P(HumanLevel, FinishesTheLevelInTime) {
  SKIP_WITHOUT_SAMPLE_DATA();
  const auto [level, seed] = GetParam();
  THeadlessHost host(seed);
  BeginAsPlayer(host, level, kFirstHero, kNormal);
  TWorld& w = host.World();
  ASSERT_EQ(w.GameState, 1);
  ASSERT_EQ(w.Level, level);

  THumanPilot pilot(host);
  const TPilotRun run = pilot.PlayLevel(3 * w.Bodies[kPlayerUnit].TimeLeft);
  PrintRun(level, seed, run);
  EXPECT_TRUE(run.Finished);
  EXPECT_LE(run.LivesLost, 1);
  EXPECT_EQ(run.TimeOuts, 0);
  EXPECT_GE(run.Segments, 12);
  if (level == 14) {
    EXPECT_EQ(w.BossBeaten, 1);
    EXPECT_EQ(w.GameState, 2);
    EXPECT_EQ(host.Form().FrontEndState, TFrontEndState::Ending);
  }
}

// The look-ahead imagines the world on chance of the pilot's own and hands the game's generator
// back: the game goes exactly as the same keys take it without a pilot thinking beside it.
TEST(HumanPilot, ThinkingLeavesTheGameAsItWas) {
  SKIP_WITHOUT_SAMPLE_DATA();
  constexpr int kLevel = 3, kSteps = 600;
  constexpr uint32_t kSeed = 2;
  std::vector<TInputState> held;
  std::vector<uint8_t> played(sizeof(TWorld));
  uint32_t chanceAfter = 0;
  {
    THeadlessHost host(kSeed);
    BeginAsPlayer(host, kLevel, kFirstHero, kNormal);
    const auto poll = host.Form().Services.PollInput;
    host.Form().Services.PollInput = [&] { return held.emplace_back(poll()); };
    THumanPilot(host).PlayLevel(kSteps);
    std::memcpy(played.data(), &host.World(), sizeof(TWorld));
    chanceAfter = RandSeed;
  }
  ASSERT_EQ(held.size(), static_cast<size_t>(kSteps));

  THeadlessHost host(kSeed);
  BeginAsPlayer(host, kLevel, kFirstHero, kNormal);
  size_t next = 0;
  host.Form().Services.PollInput = [&] { return held[next++]; };
  while (next < held.size()) host.Steps(1);
  EXPECT_EQ(RandSeed, chanceAfter);
  EXPECT_EQ(std::memcmp(played.data(), &host.World(), sizeof(TWorld)), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, HumanLevel,
                         testing::Combine(testing::Range(1, 15), testing::Values(1u, 2u, 3u)),
                         [](const testing::TestParamInfo<std::tuple<int, uint32_t>>& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

} // namespace
