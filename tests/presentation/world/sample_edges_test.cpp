// Views of the sample levels' water and void far from land: wherever the creature is kept afloat,
// at the edge of an island or at the corners of the board, the chase camera shows water, board
// or sky, never the bare clear colour.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/program.h"
#include "game/world_lists.h"
#include "tools/frame_stage/frame_stage.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr int kSteps = 800; // twenty seconds afloat

// Pure white pixels in the middle of the frame, away from the HUD's corner panels.
int BareBackground(const std::vector<uint8_t>& rgb) {
  int bare = 0;
  for (int y = kHeight / 6; y < kHeight * 5 / 6; ++y)
    for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x) {
      const size_t i = (static_cast<size_t>(y) * kWidth + x) * 3;
      bare += rgb[i] == 255 && rgb[i + 1] == 255 && rgb[i + 2] == 255;
    }
  return bare;
}

} // namespace

TEST(SampleLevelEdges, WaterAndVoidFarFromLandShowNoBareBackground) {
  TFrameStage stage;
  std::string error;
  ASSERT_TRUE(OpenFrameStage(stage, BuildRootOfThisProgram(), kWidth, kHeight, true, error))
      << error;
  const TVec3 spots[] = {{14.5f, 0, 14.5f}, {119.5f, 0, 119.5f}, {119.5f, 0, 14.5f}};
  for (int32_t level : {3, 9, 11}) {
    if (!PlayStageLevel(stage, level, 40)) GTEST_SKIP() << "no sample level " << level;
    TWorld& w = *stage.Form.World;
    for (const TVec3& spot : spots) {
      TUnit& u = w.Units[kPlayerUnit];
      u.Pos = spot;
      u.Vel = {0, 0, 0};
      for (int t = 0; t < kSteps; ++t) {
        w.Bodies[kPlayerUnit].Invulnerability = 100; // kept afloat: no shark, no void
        UpdateStep(stage.Form);
      }
      DrawStageFrame(stage, {});
      EXPECT_LT(BareBackground(ReadStagePixels(stage)), kWidth * kHeight / 100)
          << "level " << level << " at " << spot.x << ", " << spot.z;
    }
  }
}
