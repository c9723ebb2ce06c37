#include <cmath>

#include "game_view_fixture.h"
#include "presentation/world/game_view.h"

namespace {

// The whole game view through the real camera: 5.5 above a board of raised green pieces,
// looking down along the rotation the camera reset left.
class GameView : public WorldDrawTest {
protected:
  void SetUp() override {
    WorldDrawTest::SetUp();
    if (HasFatalFailure()) return;
    TWorld& w = view->World();
    w.CameraPos = {60, 6, 60, 1};
    view->Scene.Camera.LookMode = 1;
    view->Scene.Camera.Rotation = {-1.5, 3.14159265358979, 0, 0};
    w.Params().DayColor = {0, 1, 0, 1};
    view->WorldModels[1].DisplayList = SquareList();
  }

  void RaiseBoard() {
    for (int x = 30; x <= 90; ++x)
      for (int z = 30; z <= 90; ++z) view->World().Cell(x, z) = {4, 0, 1, 0};
  }
  std::array<int, 4> Centre() const { return Pixel(kWidth / 2, kHeight / 2); }
};

} // namespace

TEST_F(GameView, ClearsToWhite) {
  DrawGameView(*view);
  EXPECT_TRUE(ColourNear(Centre(), {255, 255, 255}));
}

// The water passes run only on water levels; the pieces stand over the water either way, and
// the water fog ends with the scales.
TEST_F(GameView, DrawsTheBoardWithOrWithoutWater) {
  RaiseBoard();
  InitWater(view->Water);
  for (uint8_t water : {0, 1}) {
    view->World().Params().HasWater = water;
    view->WaterScaleX = 0.069f;
    DrawGameView(*view);
    EXPECT_TRUE(ColourNear(Centre(), {0, 255, 0})) << int(water);
    EXPECT_FLOAT_EQ(view->WaterScaleX, water ? 0.02185f : 0.069f);
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_EQ(view->Scene.Fog.Enabled, 0);
    GLint front = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(front, GL_CW);
  }
}

// The view looks from this frame's position: moving the camera off the board shows the clear.
TEST_F(GameView, LooksFromThisFramesCameraPosition) {
  for (int x = 55; x <= 65; ++x)
    for (int z = 55; z <= 65; ++z) view->World().Cell(x, z) = {4, 0, 1, 0};
  DrawGameView(*view);
  EXPECT_TRUE(ColourNear(Centre(), {0, 255, 0}));
  view->World().CameraPos.x = 80;
  DrawGameView(*view);
  EXPECT_TRUE(ColourNear(Centre(), {255, 255, 255}));
}

TEST_F(GameView, WaterFog) {
  view->World().Params().DayColor = {0.25f, 0.5f, 0.75f, 1};
  EnableWaterFog(*view);
  EXPECT_TRUE(glIsEnabled(GL_FOG));
  GLint mode = 0;
  GLfloat start = 0, end = 0, colour[4] = {};
  glGetIntegerv(GL_FOG_MODE, &mode);
  glGetFloatv(GL_FOG_START, &start);
  glGetFloatv(GL_FOG_END, &end);
  glGetFloatv(GL_FOG_COLOR, colour);
  EXPECT_EQ(mode, GL_LINEAR);
  EXPECT_EQ(start, 13);
  EXPECT_EQ(end, 19);
  EXPECT_FLOAT_EQ(colour[1], 0.5f);
}
