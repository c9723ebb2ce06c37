// Bonus and particle billboards face the camera from any direction: seen from the camera they
// are squares of their full size, and a particle's roll turns its square clockwise on screen.

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <string>

#include "game/effects.h"
#include "presentation/world/effects_draw.h"
#include "presentation/world/game_view.h"
#include "support/named_case.h"
#include "units_draw_support.h"

namespace {

constexpr TVec3 kAt{30, 1, 30}; // the billboard
constexpr int kCentreX = 200, kCentreY = 150;

using named_case::PrintTo;

struct TFacingCase {
  const char* Name;
  TVec3 FromBillboardToCamera;
};

// 100 pixels a unit, looking from the camera straight at the billboard with the world up.
class BillboardFacing : public ViewTest, public ::testing::WithParamInterface<TFacingCase> {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    if (HasFatalFailure()) return;
    TWorld& w = host.World();
    w.GameState = TGameState::Game;
    w.Units[1].Pos = kAt;
    host.Form().PlayerUnit = 1;
    const TVec3 d = GetParam().FromBillboardToCamera;
    camera = {kAt.x + d.x, kAt.y + d.y, kAt.z + d.z};
    w.CameraPos = {camera.x, camera.y, camera.z, 1};
    view->Scene.Camera.Position = {camera.x, camera.y, camera.z, 1};
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -1.5, 1.5, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(camera.x, camera.y, camera.z, kAt.x, kAt.y, kAt.z, 0, 1, 0);
    glDisable(GL_DEPTH_TEST);
    ClearTo(0, 0, 0);
    white = SolidTexture(255, 255, 255);
  }

  // Whole pixels lit from the centre outward along a screen direction.
  int Reach(int dx, int dy) const {
    int n = 0;
    while (n < 150 && Pixel(kCentreX + dx * (n + 1), kCentreY + dy * (n + 1))[0] > 128) ++n;
    return n;
  }
  void ExpectSquare(int half) const {
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      EXPECT_NEAR(Reach(dx, dy), half, 1) << dx << "," << dy;
  }
  bool Lit(double angleDegrees, double radius) const {
    const double r = angleDegrees * 3.14159265358979 / 180;
    return Pixel(kCentreX + static_cast<int>(std::lround(radius * std::cos(r))),
                 kCentreY + static_cast<int>(std::lround(radius * std::sin(r))))[0] > 128;
  }

  // The only effect: a white glow particle of half-size 0.4 at the billboard's place.
  TEffect& PlaceGlow() {
    TEffectList& list = host.World().Effects;
    list.Count = 1;
    list.Textures[1] = static_cast<int32_t>(white);
    TEffect& e = list.Items[1];
    e = {};
    e.Kind = TEffectKind::Glow;
    e.Color = {1, 1, 1, 1};
    e.Life = 10;
    e.Size = 0.4f;
    e.Pos = kAt;
    return e;
  }

  TVec3 camera{};
  GLuint white = 0;
};

const TFacingCase kCases[] = {
    {"FromAboveAlongX", {3, 4, 0}},
    {"FromBelowAlongMinusZ", {0, -2, -4}},
    {"FromAboveAtAnAngle", {-2, 3, 4}},
    {"FromTheSideAtAnAngle", {4, 0.5f, -3}},
};

// An extra-life portrait of half-size 0.5: a 100-pixel square.
TEST_P(BillboardFacing, BonusIsAFullSquare) {
  TWorld& w = host.World();
  w.Hero = 1;
  host.Form().Textures[22 + 1] = static_cast<int32_t>(white);
  w.BonusCount = 1;
  w.Bonuses[1] = {};
  w.Bonuses[1].Kind = 5;
  w.Bonuses[1].Pos = kAt;
  w.Bonuses[1].Size = 0.5f;
  DrawBonuses(*view);
  ExpectSquare(50);
}

// A glow particle of half-size 0.4: an 80-pixel square.
TEST_P(BillboardFacing, ParticleIsAFullSquare) {
  PlaceGlow();
  DrawParticles(*view);
  ExpectSquare(40);
}

INSTANTIATE_TEST_SUITE_P(Directions, BillboardFacing, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A roll of 30 degrees turns the particle's square clockwise on screen: its corners move from 45
// to 15 degrees (counted anticlockwise from the right), and so on round.
class BillboardRoll : public BillboardFacing {};

TEST_P(BillboardRoll, ParticleRollTurnsItClockwise) {
  TEffect& e = PlaceGlow();
  e.Spin.x = static_cast<float>(30 * 3.14159265358979 / 180);
  DrawParticles(*view);
  const double beyondTheSides = 52; // 1.3 half-sides: only the corners reach so far
  for (double corner : {15.0, 105.0, 195.0, 285.0}) {
    EXPECT_TRUE(Lit(corner, beyondTheSides)) << corner;
    EXPECT_FALSE(Lit(corner + 60, beyondTheSides)) << corner + 60; // an anticlockwise turn's
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, BillboardRoll,
                         ::testing::Values(TFacingCase{"FromAboveAlongX", {3, 4, 0}},
                                           TFacingCase{"FromAboveAtAnAngle", {-2, 3, 4}}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
