// The game view's pass order, seen in the pixels: particles are drawn before the decoration, and
// the lantern flares shine over both.

#include "game/effects.h"
#include "game_view_fixture.h"
#include "presentation/game_view.h"
#include "units_draw_support.h"

namespace {

const float kBlue[4] = {0, 0, 1, 1};

// The whole game view through the real camera 6 above the middle of cell (60, 60), looking down.
class PassOrder : public WorldDrawTest {
protected:
  void SetUp() override {
    WorldDrawTest::SetUp();
    if (HasFatalFailure()) return;
    TWorld& w = view->World();
    w.CameraPos = {60.5, 6, 60.5, 1};
    view->Scene.Camera.LookMode = 1;
    view->Scene.Camera.Rotation = {-1.5, 3.14159265358979, 0, 0};
    w.Params().DayColor = {0, 1, 0, 1};
    white = SolidTexture(255, 255, 255);
  }
  std::array<int, 4> Centre() const { return Pixel(kWidth / 2, kHeight / 2); }

  GLuint white = 0;
};

// Over a green board: a fir tree (blue) at the centre cell, a large black smoke particle and a
// large red flare over both. The tree hides the smoke drawn before it, the smoke darkens the
// board beside the tree, and the flare adds its red last, everywhere.
TEST_F(PassOrder, FlaresShineOverTreesAndParticles) {
  TWorld& w = view->World();
  for (int x = 50; x <= 70; ++x)
    for (int z = 50; z <= 70; ++z) w.Cell(x, z) = {4, 0, 1, 0};
  w.Cell(60, 60).Decor = 1;
  view->WorldModels[1].DisplayList = SquareList();
  view->WorldModels[27].DisplayList = SquareList(kBlue);
  view->Form.Textures[Slot::BlobShadow] = static_cast<int32_t>(white);

  TEffectList& effects = w.Effects;
  effects.Count = 1;
  effects.Textures[2] = static_cast<int32_t>(white);
  effects.Items[1] = {};
  effects.Items[1].Kind = TEffectKind::Smoke;
  effects.Items[1].Color = {0, 0, 0, 1};
  effects.Items[1].Life = 1000;
  effects.Items[1].Size = 3;
  effects.Items[1].Pos = {60.5f, 1.5f, 60.5f};
  TEffectList& flares = w.Flares;
  flares.Count = 1;
  flares.Textures[1] = static_cast<int32_t>(white);
  flares.Items[1] = {};
  flares.Items[1].Kind = TEffectKind::Glow;
  flares.Items[1].Color = {1, 0, 0, 1};
  flares.Items[1].Life = 1000;
  flares.Items[1].Size = 3;
  flares.Items[1].Pos = {60.5f, 1.5f, 60.5f};

  DrawGameView(*view);
  const float smoke = effects.Items[1].Color.a; // as faded by its age
  ASSERT_GT(smoke, 0.5f);
  const int board = static_cast<int>(255 * (1 - smoke) + 0.5f);
  EXPECT_TRUE(ColourNear(Centre(), {255, 0, 255}));
  EXPECT_TRUE(ColourNear(Pixel(kWidth / 2 + 40, kHeight / 2), {255, board, 0}));
}

} // namespace
