/*
 * Rebuilds the game camera's view from the world's camera position and angles and answers whether
 * a point or ball can be seen. The constructor derives three perpendicular unit axes and the lens
 * tangents; Shows projects onto them, and BoardHides walks the sight line over the ground heights
 * from GroundOf. The view is a snapshot, so build a new one after the camera moves.
 */
#include "human/camera_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/board.h"
#include "presentation/world/game_lens.h"

namespace {

constexpr double kPictureAspect = 4.0 / 3.0;
constexpr double kRaySpacing = 0.2;  // between the ground samples of a sight line, in units
constexpr double kTargetSkip = 0.25; // the last stretch of a line, which the target stands on

double Dot(const double* a, const double* b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void Cross(const double* a, const double* b, double* out) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

void Normalise(double* v) {
  // v must not be zero, or the division yields no usable direction.
  const double n = std::sqrt(Dot(v, v));
  for (int k = 0; k < 3; ++k) v[k] /= n;
}

} // namespace

// The look-at frame of the game's camera: it looks along its pitch and yaw, its roll tips the
// up direction.
TCameraView::TCameraView(const TWorld& w) {
  const TVec4d& c = w.CameraPos;
  const TVec4d& r = w.CameraRot;
  eye_[0] = c.x;
  eye_[1] = c.y;
  eye_[2] = c.z;
  ahead_[0] = std::cos(r.x) * std::sin(r.y);
  // With all angles zero the camera looks along +z, up is +y and side comes out as -x.
  ahead_[1] = std::sin(r.x);
  ahead_[2] = std::cos(r.x) * std::cos(r.y);
  Normalise(ahead_);
  const double upHint[3] = {std::sin(r.z), std::cos(r.z), 0};
  Cross(ahead_, upHint, side_);
  Normalise(side_);
  // Already unit length, since both factors are unit vectors at right angles.
  Cross(side_, ahead_, up_);
  halfHigh_ = std::tan(kGameViewFov / 2 * std::numbers::pi / 180);
  halfWide_ = halfHigh_ * kPictureAspect;
}

bool TCameraView::Shows(const TVec3& p, double radius) const {
  const double d[3] = {p.x - eye_[0], p.y - eye_[1], p.z - eye_[2]};
  const double depth = Dot(d, ahead_);
  if (depth + radius <= kViewNear || depth - radius >= kViewFar) return false;
  // A ball reaches into the picture when its centre lies within radius of each side plane.
  const double x = std::fabs(Dot(d, side_)), y = std::fabs(Dot(d, up_));
  // The gap to a side plane is (x - depth * halfWide_) / hypot(1, halfWide_); multiplying through
  // avoids the division.
  return x - depth * halfWide_ < radius * std::hypot(1.0, halfWide_) &&
         y - depth * halfHigh_ < radius * std::hypot(1.0, halfHigh_);
}

bool TCameraView::BoardHides(const TLevelBlock& level, const TVec3& p) const {
  const double d[3] = {p.x - eye_[0], p.y - eye_[1], p.z - eye_[2]};
  const double across = std::hypot(d[0], d[2]);
  const double length = std::sqrt(Dot(d, d));
  if (length <= kTargetSkip) return false;
  // Spacing is measured over the ground: 2 units across give 10 samples, while a line straight
  // down gives none and counts as clear.
  const int samples = static_cast<int>(std::ceil(across / kRaySpacing));
  const double last = 1 - kTargetSkip / length;
  for (int i = 1; i < samples; ++i) {
    const double t = static_cast<double>(i) / samples;
    if (t > last) break;
    const double x = eye_[0] + d[0] * t, y = eye_[1] + d[1] * t, z = eye_[2] + d[2] * t;
    if (GroundOf(level, x, z) > y) return true;
  }
  return false;
}

bool TCameraView::Sees(const TLevelBlock& level, const TVec3& p, double radius) const {
  return Shows(p, radius) && !BoardHides(level, p);
}

double GroundOf(const TLevelBlock& level, double x, double z) {
  // Off the board the nearest edge cell answers, with a local offset outside 0..1: x = -0.5 uses
  // cell 0 at -0.5.
  const int cx = std::clamp(static_cast<int>(std::floor(x)), 0, kBoardSize - 1);
  const int cz = std::clamp(static_cast<int>(std::floor(z)), 0, kBoardSize - 1);
  const TBoardCell& c = level.Board[cx][cz];
  float surface = 0;
  if (!PieceSurface(c.Piece, c.Height / 4.0f, static_cast<float>(x - cx),
                    static_cast<float>(z - cz), surface))
    return 0;
  return surface;
}
