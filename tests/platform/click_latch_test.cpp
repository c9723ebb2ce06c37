/*
 * Replays short scripts of presses, releases and frames through a click latch and compares what
 * the handlers would see. A release passes at once if a frame with a step was drawn since the
 * press; otherwise the latch holds it until FrameDrawn reports such a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/click_latch.h"
#include "support/named_case.h"

namespace {

using named_case::PrintTo;

// Steps: 'd' press, 'u' release, 'f' a frame drawn after a step, 'n' a frame drawn without one;
// button 0 unless noted with a digit after. The log shows what reaches the handlers: "d0", "u0",
// and "|" for each frame.
struct TLatchCase {
  const char* Name;
  const char* Steps;
  const char* Log;
};

std::string Replay(const std::string& steps) {
  TClickLatch latch;
  std::string log;
  for (size_t i = 0; i < steps.size(); ++i) {
    const char step = steps[i];
    size_t button = 0;
    // The digit is consumed together with its step, so "d1" is one press of button 1.
    if (i + 1 < steps.size() && steps[i + 1] >= '0' && steps[i + 1] <= '9')
      button = static_cast<size_t>(steps[++i] - '0');
    const std::string b = std::to_string(button);
    if (step == 'd') {
      latch.Pressed(button);
      log += "d" + b;
    } else if (step == 'u') {
      // False means the latch keeps the release; its position 7, 9 must then come back from
      // FrameDrawn.
      if (latch.Released(button, 7, 9)) log += "u" + b;
    } else if (step == 'f' || step == 'n') {
      // The bar goes in before the held releases, so "duf" logs "d0|u0": the handlers get the
      // release after the frame.
      log += "|";
      for (const TClickLatch::TRelease& r : latch.FrameDrawn(step == 'f')) {
        EXPECT_EQ(r.X, 7);
        EXPECT_EQ(r.Y, 9);
        log += "u" + std::to_string(r.Button);
      }
    }
  }
  return log;
}

// In "duduf" both releases of button 0 are held, yet only one u0 comes out.
const TLatchCase kCases[] = {
    {"QuickClickIsSeenByTheNextFrame", "duf", "d0|u0"},
    {"HeldAcrossFramesReleasesAtOnce", "dffu", "d0||u0"},
    {"ReleaseAfterOneFrameGoesThrough", "dfuf", "d0|u0|"},
    {"TwoQuickClicksBeforeAFrame", "duduf", "d0d0|u0"},
    {"ReleaseWithoutPressGoesThrough", "uf", "u0|"},
    {"ButtonsAreLatchedApart", "d0d1u1fu0", "d0d1|u1u0"},
    {"EachQuickClickWaitsForItsOwnFrame", "dufduff", "d0|u0d0|u0|"},
    {"UnknownButtonPassesThrough", "d5u5f", "d5u5|"},
    {"QuickClickWaitsThroughFramesWithoutAStep", "dunnf", "d0|||u0"},
    {"ReleaseAfterAFrameWithoutAStepWaits", "dnuf", "d0||u0"},
    {"HeldThroughAStepReleasesAtOnce", "dnfu", "d0||u0"},
    {"FrameWithoutAStepPassesAnUnlatchedRelease", "unf", "u0||"},
};

class ClickLatch : public ::testing::TestWithParam<TLatchCase> {};

TEST_P(ClickLatch, HandlersSeeTheButtonDownUntilAStepHasRun) {
  EXPECT_EQ(Replay(GetParam().Steps), GetParam().Log);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickLatch, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
