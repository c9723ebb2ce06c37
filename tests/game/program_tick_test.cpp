/*
 * Checks how a tick turns elapsed time into steps of 25, keeps the rest in StepTime and hands the
 * steps to the front end or the editor by GameState, counting one frame per tick.
 */
#include <gtest/gtest.h>

#include "game/program.h"
#include "support/host.h"

struct TickCase {
  int32_t stored, lag, steps, left;
};

void PrintTo(const TickCase& c, std::ostream* os) {
  *os << "stored " << c.stored << ", lag " << c.lag;
}

class TickTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(TickTest, RunsTheStepsTheStoredTimeAllows) {
  const TickCase& c = GetParam();
  THeadlessHost host;
  host.World().GameState = 2;
  host.Form().StepTime = c.stored;
  EXPECT_EQ(host.Tick(c.lag), c.steps);
  EXPECT_EQ(host.FrontEndSteps, c.steps);
  EXPECT_EQ(host.Form().StepTime, c.left);
  EXPECT_EQ(host.Frames, 1);
  EXPECT_EQ(host.Form().LastLag, c.lag);
}

// 20 + 10 = 30 gives one step and leaves 5. No more than ten steps run: 900 would allow 36, but
// the surplus is dropped and 0 is left. 100 + INT32_MAX exceeds int32_t, so the sum must not wrap.
INSTANTIATE_TEST_SUITE_P(Accumulator, TickTest,
                         ::testing::Values(TickCase{20, 10, 1, 5}, TickCase{0, 24, 0, 24},
                                           TickCase{0, 900, 10, 0}, TickCase{249, 1, 10, 0},
                                           TickCase{0, 25, 1, 0}, TickCase{24, 1, 1, 0},
                                           TickCase{100, 1000, 10, 0},
                                           TickCase{100, INT32_MAX, 10, 0}));

TEST(StateDispatch, RunsTheStepOfTheGameState) {
  THeadlessHost host;
  host.World().GameState = 0;
  host.Tick(50);
  EXPECT_EQ(host.FrontEndSteps + host.EditorSteps, 0);
  EXPECT_EQ(host.Frames, 1);
  host.World().GameState = 3;
  host.Tick(50);
  EXPECT_EQ(host.EditorSteps, 2);
  EXPECT_EQ(host.FrontEndSteps, 0);
}
