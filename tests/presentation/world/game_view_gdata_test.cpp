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
    host.Form().ExeDir = GdataRoot();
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
