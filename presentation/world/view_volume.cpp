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

bool CornersOutside(const TViewVolume& volume,
                    const std::array<std::array<double, 3>, 8>& corners) {
  const auto& c = volume.Clip;
  int beyond[6] = {};
  for (const auto& p : corners) {
    double clip[4];
    for (int row = 0; row < 4; ++row)
      clip[row] = c[row] * p[0] + c[4 + row] * p[1] + c[8 + row] * p[2] + c[12 + row];
    const double w = clip[3] + 0.01 * std::fabs(clip[3]) + 0.01;
    for (int k = 0; k < 3; ++k) {
      if (clip[k] > w) ++beyond[2 * k];
      if (clip[k] < -w) ++beyond[2 * k + 1];
    }
  }
  for (int count : beyond)
    if (count == 8) return true;
  return false;
}
