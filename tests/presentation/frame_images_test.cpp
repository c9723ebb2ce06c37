// Fixed frames of a dry and a water sample level, with smoothing off and on, against images
// recorded from the drawing code before it was changed. Faster drawing must keep the pixels.
// Re-record (after the sample levels change): bash scripts/record-frames.sh

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/frame_stage/frame_stage.h"
#include "tools/frame_stage/reference_frames.h"

namespace {

constexpr int kTolerance = 2; // per channel

struct TDifference {
  int Pixels = 0, Worst = 0, WorstX = 0, WorstY = 0;
};

TDifference Compare(const TBmpPicture& a, const TBmpPicture& b) {
  TDifference d;
  for (int y = 0; y < a.Height; ++y)
    for (int x = 0; x < a.Width; ++x) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const size_t i = (static_cast<size_t>(y) * a.Width + x) * 3 + c;
        worst = std::max(worst, std::abs(a.Pixels[i] - b.Pixels[i]));
      }
      if (worst > kTolerance) ++d.Pixels;
      if (worst > d.Worst) d = {d.Pixels, worst, x, y};
    }
  return d;
}

} // namespace

TEST(FrameImages, GameFramesMatchTheRecordedImages) {
  TFrameStage stage;
  std::string error;
  ASSERT_TRUE(OpenFrameStage(stage, BuildRootOfThisProgram(), kReferenceWidth, kReferenceHeight,
                             true, error))
      << error;
  std::vector<TReferenceFrame> frames;
  if (!DrawReferenceFrames(stage, frames, error)) GTEST_SKIP() << error;
  for (const TReferenceFrame& frame : frames) {
    const std::string path = std::string(VORLIX_REFERENCE_FRAMES) + "/" + frame.Name + ".bmp";
    TBmpPicture recorded;
    ASSERT_TRUE(ReadBmpPicture(path, recorded)) << path << " (bash scripts/record-frames.sh)";
    ASSERT_EQ(recorded.Width, frame.Picture.Width) << frame.Name;
    ASSERT_EQ(recorded.Height, frame.Picture.Height) << frame.Name;
    const TDifference d = Compare(frame.Picture, recorded);
    EXPECT_EQ(d.Pixels, 0) << frame.Name << ": worst difference " << d.Worst << " at (" << d.WorstX
                           << ", " << d.WorstY << ") from the top left";
  }
}
