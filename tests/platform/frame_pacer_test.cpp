#include <gtest/gtest.h>

#include <vector>

#include "platform/frame_pacer.h"
#include "support/named_case.h"

namespace {

// Starts frames as soon as the pacer lets them, each frame's work taking workUs; the start times.
std::vector<uint64_t> RunFrames(TFramePacer& pacer, int frames, uint64_t workUs) {
  std::vector<uint64_t> starts;
  uint64_t now = 1000;
  for (int i = 0; i < frames; ++i) {
    now += pacer.WaitUs(now);
    pacer.FrameStarted(now);
    starts.push_back(now);
    now += workUs;
  }
  return starts;
}

using named_case::PrintTo;

struct TPacerCase {
  const char* Name;
  int RefreshHz;
  bool SwapIntervalSet;
  uint64_t WorkUs;
  bool WantPacing;
  uint64_t WantLastGapUs; // between the last two frames
};

const TPacerCase kCases[] = {
    // The swap interval could not be set: paced from the first frame at the display's rate.
    {"NoSwapInterval60Hz", 60, false, 2000, true, 16666},
    {"NoSwapInterval75Hz", 75, false, 2000, true, 13333},
    {"UnknownRateIs60Hz", 0, false, 2000, true, 16666},
    // The swap interval took but the swap returns at once: paced once that shows.
    {"SwapDoesNotWait", 60, true, 3000, true, 16666},
    // A swap that waits for the display: frames already come a refresh apart, no pacing.
    {"SwapWaits", 60, true, 16700, false, 16700},
    // Frames slower than the display are never held back.
    {"SlowFrames", 60, false, 40000, true, 40000},
};

class FramePacer : public ::testing::TestWithParam<TPacerCase> {};

TEST_P(FramePacer, FramesComeNoFasterThanTheDisplay) {
  const TPacerCase& c = GetParam();
  TFramePacer pacer(c.RefreshHz, c.SwapIntervalSet);
  const std::vector<uint64_t> starts = RunFrames(pacer, 30, c.WorkUs);
  EXPECT_EQ(pacer.Pacing(), c.WantPacing);
  EXPECT_EQ(starts[29] - starts[28], c.WantLastGapUs);
}

INSTANTIATE_TEST_SUITE_P(Cases, FramePacer, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FramePacer, ShortFramesMustRunOnBeforePacingStarts) {
  TFramePacer pacer(60, true);
  RunFrames(pacer, 8, 1000); // seven short gaps
  EXPECT_FALSE(pacer.Pacing());
  pacer.FrameStarted(9000); // the eighth
  EXPECT_TRUE(pacer.Pacing());
}

// Frames keep to a grid a refresh apart: a frame started late by part of a refresh is followed by
// one that makes up the difference, so the rate stays the display's; a frame late by more than a
// refresh starts a new grid instead of a burst.
TEST(FramePacer, KeepsToTheRefreshGrid) {
  TFramePacer pacer(50, false); // 20 ms
  pacer.FrameStarted(0);
  EXPECT_EQ(pacer.WaitUs(5000), 15000u);
  pacer.FrameStarted(21000); // 1 ms late
  EXPECT_EQ(pacer.WaitUs(30000), 10000u);
  pacer.FrameStarted(40000);
  pacer.FrameStarted(95000); // a slow frame: 35 ms late
  EXPECT_EQ(pacer.WaitUs(100000), 15000u);
  EXPECT_EQ(pacer.WaitUs(115000), 0u);
}

} // namespace
