// The game view's pass order, seen in the pixels: particles are drawn before the decoration, the
// lantern flares shine over both, and the sharks swim under the water surface.

#include <algorithm>

#include "game/effects.h"
#include "game_view_fixture.h"
#include "presentation/world/game_view.h"
#include "presentation/world/water.h"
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

  // One long-lived billboard of size 3 over the tree's cell, in its list's texture slot.
  const auto only = [&](TEffectList& list, int32_t kind, int slot, const TColor4& colour) {
    list.Count = 1;
    list.Textures[slot] = static_cast<int32_t>(white);
    list.Items[1] = {};
    list.Items[1].Kind = kind;
    list.Items[1].Color = colour;
    list.Items[1].Life = 1000;
    list.Items[1].Size = 3;
    list.Items[1].Pos = {60.5f, 1.5f, 60.5f};
  };
  only(w.Effects, TEffectKind::Smoke, 2, {0, 0, 0, 1});
  only(w.Flares, TEffectKind::Glow, 1, {1, 0, 0, 1});

  DrawGameView(*view);
  const float smoke = w.Effects.Items[1].Color.a; // as faded by its age
  ASSERT_GT(smoke, 0.5f);
  const int board = static_cast<int>(255 * (1 - smoke) + 0.5f);
  EXPECT_TRUE(ColourNear(Centre(), {255, 0, 255}));
  EXPECT_TRUE(ColourNear(Pixel(kWidth / 2 + 40, kHeight / 2), {255, board, 0}));
}

// An orange shark under the water over a black seabed, the surface where the drift keeps it
// under the camera. The water adds its colour squared to the frame's colour squared, so the
// shark's pixel is the open water's pixel plus the shark's colour squared; a shark drawn after
// the water would be hidden behind the surface's depth or cover it.
TEST_F(PassOrder, SharksSwimUnderTheWater) {
  TWorld& w = view->World();
  w.Params().HasWater = 1;
  w.Params().StillWater = 1;
  w.Params().DayColor = {1, 1, 1, 1};
  w.World6 = 0;
  w.SharkAlarm = 1;
  for (TShark& s : w.Sharks) s = {-500, 0, -500, 0, 0, 0};
  w.Sharks[1] = {60.5f, 0, 60, 0, 0, 0}; // the wobble puts it at z 60.5
  const float sharkColour[3] = {1, 0.5f, 0};
  view->FishModel.DisplayList = static_cast<int32_t>(
      FlatSquareList(sharkColour[0], sharkColour[1], sharkColour[2], 1 / 0.001f));
  const GLuint black = SolidTexture(0, 0, 0);
  view->Form.Textures[Slot::Bottom] = static_cast<int32_t>(black);
  view->Form.ReflectionTexture = static_cast<int32_t>(white);
  InitWater(view->Water);
  UpdateWater(view->Water, 1.0f);
  UpdateWater(view->Water, 1.0f);
  w.WaterDriftX = 60.5f - 5.5f; // where the drift keeps the lattice origin for this camera
  w.WaterDriftZ = 60.5f - 8.5f;

  DrawGameView(*view);
  const std::array<int, 4> water = Pixel(kWidth / 2 + 100, kHeight / 2); // open water
  std::array<int, 3> underWater{};
  for (int c = 0; c < 3; ++c)
    underWater[c] =
        std::min(255, water[c] + static_cast<int>(255 * sharkColour[c] * sharkColour[c] + 0.5f));
  EXPECT_TRUE(ColourNear(Centre(), underWater));
}

} // namespace
