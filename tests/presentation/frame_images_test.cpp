// Fixed frames of a dry and a water sample level, with smoothing off and on, against images
// recorded from the drawing code before it was changed. Faster drawing must keep the pixels, and
// so must a picture drawn in a buffer of its own to be shown scaled in a larger window.
// Re-record (after the sample levels change): bash scripts/record-frames.sh

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/frame_stage/frame_stage.h"
#include "tools/frame_stage/reference_frames.h"

namespace {

constexpr int kTolerance = 2; // per channel

void ExpectTheRecordedImages(TFrameStage& stage) {
  std::string error;
  std::vector<TReferenceFrame> frames;
  if (!DrawReferenceFrames(stage, frames, error)) GTEST_SKIP() << error;
  const int pixelsOff = PixelsOffTheWindowsPicture(stage);
  for (const TReferenceFrame& frame : frames) {
    const std::string path = std::string(VORLIX_REFERENCE_FRAMES) + "/" + frame.Name + ".bmp";
    TBmpPicture recorded;
    ASSERT_TRUE(ReadBmpPicture(path, recorded)) << path << " (bash scripts/record-frames.sh)";
    ASSERT_EQ(recorded.Width, frame.Picture.Width) << frame.Name;
    ASSERT_EQ(recorded.Height, frame.Picture.Height) << frame.Name;
    const TFrameDifference d = CompareFrames(frame.Picture, recorded, kTolerance);
    EXPECT_LE(d.Pixels, pixelsOff) << frame.Name << ": " << d.Pixels << " pixels off, worst "
                                   << d.Worst << " at (" << d.WorstX << ", " << d.WorstY
                                   << ") from the top left";
  }
}

} // namespace

TEST(FrameImages, GameFramesMatchTheRecordedImages) {
  TFrameStage stage;
  std::string error;
  ASSERT_TRUE(OpenFrameStage(stage, BuildRootOfThisProgram(), kReferenceWidth, kReferenceHeight,
                             true, error))
      << error;
  ExpectTheRecordedImages(stage);
}

TEST(FrameImages, FramesInAPictureBufferMatchTheRecordedImages) {
  TFrameStage stage;
  std::string error;
  ASSERT_TRUE(OpenFramePictureStage(stage, BuildRootOfThisProgram(),
                                    {2 * kReferenceWidth, kReferenceHeight},
                                    {kReferenceWidth, kReferenceHeight}, error))
      << error;
  ASSERT_NE(stage.Window.Picture.Framebuffer, 0u);
  ExpectTheRecordedImages(stage);
}
