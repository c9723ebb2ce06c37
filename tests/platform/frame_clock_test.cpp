/*
 * Drives a millisecond clock and an interval timer with made-up readings, so the results do not
 * depend on real time. Both take the time through SetEnabled and Poll: enabling sets the base to
 * count from, a poll that ticks moves the base to its own reading, and a poll while disabled
 * yields nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/frame_clock.h"
#include "support/named_case.h"

namespace {

using named_case::PrintTo;

struct ClockCase {
  const char* name;
  uint64_t enabledAt;
  std::vector<uint64_t> readings;
  std::vector<int32_t> lags; // 0: no tick
};

class FrameClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FrameClock, TicksWithTheWholeMillisecondsSinceThePreviousTick) {
  const ClockCase& c = GetParam();
  TFrameClock clock;
  clock.SetEnabled(true, c.enabledAt);
  std::vector<int32_t> lags;
  for (uint64_t now : c.readings) lags.push_back(clock.Poll(now));
  EXPECT_EQ(lags, c.lags);
}

// A reading of 400 after enabling at 500 gives 0 and leaves the base at 500, so 501 then gives 1.
// A gap of 2^40 ms does not fit the signed 32-bit lag and comes out as its largest value.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameClock,
    ::testing::Values(ClockCase{"FirstTickCountsFromEnabling", 1000, {1016, 1033}, {16, 17}},
                      ClockCase{
                          "NeedsOneMillisecond", 1000, {1000, 1001, 1001, 1003}, {0, 1, 0, 2}},
                      ClockCase{"LongPause", 0, {900}, {900}},
                      ClockCase{"ClockNeverRunsBackwards", 500, {400, 501}, {0, 1}},
                      ClockCase{"HugeGapIsCapped", 0, {uint64_t{1} << 40}, {2147483647}}),
    [](const auto& info) { return info.param.name; });

TEST(FrameClock, DisabledClockDoesNotTickAndRestartsFromReenabling) {
  TFrameClock clock;
  EXPECT_EQ(clock.Poll(100), 0);
  clock.SetEnabled(true, 100);
  EXPECT_EQ(clock.Poll(125), 25);
  clock.SetEnabled(false, 130);
  EXPECT_EQ(clock.Poll(200), 0);
  clock.SetEnabled(true, 500);
  EXPECT_EQ(clock.Poll(510), 10);
  // Staying enabled does not restart the count.
  clock.SetEnabled(true, 600);
  // Counted from the last tick at 510; a restart at 600 would give 20.
  EXPECT_EQ(clock.Poll(620), 110);
}

TEST(SecondTimer, FiresEverySecondWhileEnabled) {
  TIntervalTimer timer(1000);
  EXPECT_FALSE(timer.Poll(5000));
  timer.SetEnabled(true, 5000);
  EXPECT_FALSE(timer.Poll(5999));
  EXPECT_TRUE(timer.Poll(6000));
  EXPECT_FALSE(timer.Poll(6500));
  // A late reading fires once, and the next second counts from then.
  EXPECT_TRUE(timer.Poll(9500));
  // Only 500 ms after the late firing at 9500, although a fixed grid from 5000 would have fired
  // here.
  EXPECT_FALSE(timer.Poll(10000));
  EXPECT_TRUE(timer.Poll(10500));
  timer.SetEnabled(false, 10600);
  EXPECT_FALSE(timer.Poll(20000));
  timer.SetEnabled(true, 20000);
  EXPECT_FALSE(timer.Poll(20999));
  EXPECT_TRUE(timer.Poll(21000));
}

} // namespace
