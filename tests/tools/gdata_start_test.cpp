// The first level forgives a newcomer: from a new game on Normal, holding any one arrow key for
// three seconds and letting go neither throws the creature off the island nor costs a life.

#include <gtest/gtest.h>

#include "game/form.h"
#include "game/levels.h"
#include "game/world.h"
#include "game/world_lists.h"
#include "gdata_support.h"
#include "support/host.h"
#include "support/named_case.h"

namespace {

constexpr int kStepsPerSecond = 40;

using named_case::PrintTo;

struct TArrow {
  const char* Name;
  int Key;
};

class GdataFirstSteps : public testing::TestWithParam<TArrow> {};

TEST_P(GdataFirstSteps, HoldingOneArrowKeyCostsNoLife) {
  SKIP_WITHOUT_SAMPLE_DATA();
  THeadlessHost host;
  UseSampleData(host);
  Tvform& f = host.Form();
  TWorld& w = host.World();
  w.Hero = 1;
  w.Difficulty = 1;
  StartNewGame(f);
  ASSERT_EQ(w.GameState, 1);
  ASSERT_EQ(w.Level, 1);
  const int32_t lives = w.Bodies[kPlayerUnit].Lives;

  host.SetKey(GetParam().Key, true);
  for (int step = 0; step < 6 * kStepsPerSecond; ++step) {
    if (step == 3 * kStepsPerSecond) host.SetKey(GetParam().Key, false);
    host.Steps(1);
    ASSERT_EQ(w.Units[kPlayerUnit].Alive, 1) << "step " << step;
  }
  EXPECT_EQ(w.Bodies[kPlayerUnit].Lives, lives);
  EXPECT_EQ(w.Level, 1);
}

INSTANTIATE_TEST_SUITE_P(Arrows, GdataFirstSteps,
                         testing::Values(TArrow{"Left", 37}, TArrow{"Up", 38}, TArrow{"Right", 39},
                                         TArrow{"Down", 40}),
                         [](const testing::TestParamInfo<TArrow>& info) {
                           return std::string(info.param.Name);
                         });

} // namespace
