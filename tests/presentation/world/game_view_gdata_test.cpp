// The game view over the sample data's own levels, pieces and pictures.

#include <GL/gl.h>

#include <set>
#include <vector>

#include "../view_fixture.h"
#include "game/levels.h"
#include "presentation/startup.h"
#include "presentation/world/game_view.h"
#include "tools/gdata_support.h"

namespace {

class GameViewGdata : public ViewTest {
protected:
  // The first sample level with or without water; 0 when there is none.
  int32_t LoadLevelBlock(bool water) {
    UseSampleData(host);
    std::vector<uint8_t> bytes;
    for (int32_t n = 1; n <= 14; ++n) {
      if (!ReadWholeFile(LevelFilePath(host.Form(), n, ".vlv"), bytes)) continue;
      ReadLevelBlock(host.World(), bytes);
      if ((host.World().Params().HasWater == 1) == water) return n;
    }
    return 0;
  }

  // Above the start cell, looking down as the camera reset leaves it.
  void LookAtTheStart() {
    TWorld& w = host.World();
    const TLevelParams& p = w.Params();
    w.GameState = TGameState::Game;
    w.GameOver = 1; // no HUD
    w.Units[1].Pos = {p.StartX + 0.5f, 1, p.StartZ + 0.5f};
    w.CameraPos = {p.StartX + 0.5, 5, p.StartZ + 3.5, 1};
    view->Scene.Camera.LookMode = 1;
    view->Scene.Camera.Rotation = {-1.2, 3.14159265358979, 0, 0};
  }

  // Above the first stretch of water or void seven cells wide in the board's scan, looking down
  // into it as the camera reset leaves it; false when the level has none.
  bool LookIntoAHole() {
    TWorld& w = host.World();
    for (int x = 4; x < kBoardSize - 4; ++x)
      for (int z = 4; z < kBoardSize - 4; ++z) {
        bool hole = true;
        for (int ox = -3; ox <= 3; ++ox)
          for (int oz = -3; oz <= 3; ++oz) hole &= w.Cell(x + ox, z + oz).Height == 0;
        if (!hole) continue;
        w.GameState = TGameState::Game;
        w.GameOver = 1; // no HUD
        w.Units[1].Pos = {x + 0.5f, 1, z + 0.5f};
        w.CameraPos = {x + 0.5, 5, z + 2.0, 1};
        view->Scene.Camera.LookMode = 1;
        view->Scene.Camera.Rotation = {-1.2, 3.14159265358979, 0, 0};
        return true;
      }
    return false;
  }

  // The mean colour of the picture's middle.
  std::array<int, 3> MiddleColour() const {
    std::array<int, 3> sum{};
    for (int dx = -4; dx <= 4; dx += 2)
      for (int dy = -4; dy <= 4; dy += 2)
        for (int c = 0; c < 3; ++c) sum[c] += Pixel(kWidth / 2 + dx, kHeight / 2 + dy)[c];
    for (int& c : sum) c /= 25;
    return sum;
  }

  // Distinct colours along the middle row.
  int Shades() const {
    std::set<std::array<int, 4>> seen;
    for (int x = 10; x < kWidth; x += 20) seen.insert(Pixel(x, kHeight / 2));
    return static_cast<int>(seen.size());
  }
};

} // namespace

TEST_F(GameViewGdata, DryAndWaterLevelsDraw) {
  SKIP_WITHOUT_SAMPLE_DATA();
  for (bool water : {false, true}) {
    if (LoadLevelBlock(water) == 0) GTEST_SKIP() << "no sample level";
    LoadWorldAssets(*view, host.World().Params().WorldNumber);
    if (view->WorldModels[1].DisplayList == 0) GTEST_SKIP() << "no sample pieces";
    LoadSeabedHeights(*view);
    InitWater(view->Water);
    for (int k = 0; k < 3; ++k) UpdateWater(view->Water, 1.0f);
    LookAtTheStart();
    while (glGetError() != GL_NO_ERROR) {
    }
    DrawGameView(*view);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << water;
    EXPECT_FALSE(ColourNear(Pixel(kWidth / 2, kHeight / 2), {255, 255, 255}, 0)) << water;
    EXPECT_GT(Shades(), 3) << water;
  }
}

// Seen from above, the water of the shark worlds reads as water, blue-green over its seabed, and
// the void of the other levels (and of world 6, whose water is the void) as a dark depth rather
// than a pale hole.
TEST_F(GameViewGdata, WaterReadsBlueGreenAndTheVoidDark) {
  SKIP_WITHOUT_SAMPLE_DATA();
  UseSampleData(host);
  LoadSeabedHeights(*view);
  InitWater(view->Water);
  for (int k = 0; k < 3; ++k) UpdateWater(view->Water, 1.0f);
  std::vector<uint8_t> bytes;
  for (int32_t n = 1; n <= 14; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    ASSERT_TRUE(ReadWholeFile(LevelFilePath(host.Form(), n, ".vlv"), bytes));
    ReadLevelBlock(host.World(), bytes);
    const TLevelParams& p = host.World().Params();
    LoadWorldAssets(*view, p.WorldNumber);
    if (!LookIntoAHole()) continue;
    DrawGameView(*view);
    const auto [r, g, b] = MiddleColour();
    if (p.HasWater == 1 && p.WorldNumber != 6) {
      EXPECT_GT(g, r + 30) << r << " " << g << " " << b;
      EXPECT_GT(b, r + 30) << r << " " << g << " " << b;
    } else {
      EXPECT_LT(0.3 * r + 0.59 * g + 0.11 * b, 110) << r << " " << g << " " << b;
    }
  }
}
