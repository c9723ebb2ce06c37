/*
 * Tests boxes against the view in clip space, where each side of the volume is a plain comparison
 * with w, so that drawing code can skip them.
 */
#include "presentation/world/view_volume.h"

#include <GL/gl.h>

#include <cmath>

TViewVolume CurrentViewVolume() {
  std::array<double, 16> p{}, m{};
  glGetDoublev(GL_PROJECTION_MATRIX, p.data());
  glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
  TViewVolume v{};
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += p[k * 4 + row] * m[col * 4 + k];
      v.Clip[col * 4 + row] = sum;
    }
  return v;
}

bool BoxOutside(const TViewVolume& volume, const TPoint3& low, const TPoint3& high, double margin) {
  const auto& c = volume.Clip;
  int beyond[6] = {};
  for (int corner = 0; corner < 8; ++corner) {
    const TPoint3 p{(corner & 1) ? high[0] : low[0], (corner & 2) ? high[1] : low[1],
                    (corner & 4) ? high[2] : low[2]};
    double clip[4];
    for (int row = 0; row < 4; ++row)
      clip[row] = c[row] * p[0] + c[4 + row] * p[1] + c[8 + row] * p[2] + c[12 + row];
    // Widens the limit outward even for a negative w: with margin 0, a w of 10 becomes 10.11.
    const double w = clip[3] + (margin + 0.01) * std::fabs(clip[3]) + 0.01;
    for (int k = 0; k < 3; ++k) {
      if (clip[k] > w) ++beyond[2 * k];
      if (clip[k] < -w) ++beyond[2 * k + 1];
    }
  }
  // All eight corners must be beyond the same side; a box whose corners lie beyond different sides
  // may cross the view, so it is kept.
  for (int count : beyond)
    if (count == 8) return true;
  return false;
}

bool BoxOutsideCurrentView(const TPoint3& low, const TPoint3& high) {
  return BoxOutside(CurrentViewVolume(), low, high, 0);
}
