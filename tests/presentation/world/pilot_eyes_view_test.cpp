// The human pilot's eyes work out without GL what the chase camera's picture takes in; it must
// be what the game view's matrices put on the screen.

#include <GL/gl.h>

#include <cmath>

#include "../view_fixture.h"
#include "human/camera_view.h"
#include "presentation/world/game_lens.h"
#include "presentation/world/view_volume.h"

namespace {

class PilotEyes : public ViewTest {};

// A point's clip coordinates divided by w: within -1..1 on all three axes it is drawn, if it lies
// ahead of the eye (w above 0).
struct TOnScreen {
  double X, Y, Z, W;
};

TOnScreen OnScreen(const TViewVolume& v, const TVec3& p) {
  const auto& c = v.Clip;
  double clip[4];
  for (int row = 0; row < 4; ++row)
    clip[row] = c[row] * p.x + c[4 + row] * p.y + c[8 + row] * p.z + c[12 + row];
  return {clip[0] / clip[3], clip[1] / clip[3], clip[2] / clip[3], clip[3]};
}

// Too near a side of the volume for float and double to agree, either way.
bool OnAnEdge(const TOnScreen& s) {
  for (const double a : {s.X, s.Y, s.Z})
    if (std::fabs(std::fabs(a) - 1) < 0.01) return true;
  return false;
}

TEST_F(PilotEyes, TakeInWhatTheGameViewShows) {
  TWorld& w = host.World();
  // The chase camera as the game step leaves it, once with the roll a shake could give.
  for (const double roll : {0.0, 0.1}) {
    SCOPED_TRACE(roll);
    w.CameraPos = {41.25, 5.0, 64.165, 1};
    w.CameraRot = {-1.0995574287564276, 3.6651914291880923, roll, 1};
    TKVOGL_Camera& camera = view->Scene.Camera;
    camera.LookMode = 1;
    camera.Fov = kGameViewFov;
    camera.ApplyProjection(kWidth, kHeight);
    glLoadIdentity();
    camera.Position = w.CameraPos;
    camera.Rotation = w.CameraRot;
    camera.ApplyView();
    const TViewVolume volume = CurrentViewVolume();
    const TCameraView eyes(w);

    int inside = 0, outside = 0;
    for (double x = 26; x <= 54; x += 0.37)
      for (double z = 48; z <= 78; z += 0.41)
        for (const double y : {0.0, 1.0, 3.5}) {
          const TVec3 p{float(x), float(y), float(z)};
          const TOnScreen s = OnScreen(volume, p);
          if (s.W > 0 && OnAnEdge(s)) continue;
          const bool shown =
              s.W > 0 && std::fabs(s.X) < 1 && std::fabs(s.Y) < 1 && std::fabs(s.Z) < 1;
          EXPECT_EQ(eyes.Shows(p), shown) << x << " " << y << " " << z;
          (shown ? inside : outside)++;
        }
    EXPECT_GT(inside, 1000);
    EXPECT_GT(outside, 1000);
  }
}

} // namespace
