/*
 * Simulates ripples on a square lattice and turns them into smoothly changing normals. Two height
 * buffers alternate: StepWater computes the next state over the older one and swaps their roles.
 * UpdateWater blends between two sets of normals by Tween, and when that reaches 1 it steps the
 * heights and computes a new target set. InitWater must run first, as it sets the buffer roles and
 * the lattice positions.
 */
#include "presentation/world/water.h"

#include <cmath>

#include "engine/delphi_math.h"

namespace {

constexpr int kLast = 80; // the live lattice is 0..80 on both axes
constexpr int kRepeat = 78;

} // namespace

void InitWater(TWaterField& w) {
  w.CurBuffer = 0;
  w.OtherBuffer = 1;
  for (int i = 0; i <= kLast; ++i)
    for (int j = 0; j <= kLast; ++j) {
      w.Heights[0](i, j) = 0;
      w.Heights[1](i, j) = 0;
      w.Grid(i, j)[0] = 20 * i - 800;
      w.Grid(i, j)[1] = 20 * j - 800;
    }
}

// A disc that does not fit inside the lattice with its whole radius is ignored.
void AddRipple(TWaterField& w, int32_t x, int32_t y, int32_t r, int32_t s) {
  if (!(r < x && x < kLast - r && r < y && y < kLast - r)) return;
  auto& h = w.Heights[w.CurBuffer];
  for (int32_t j = y - r; j <= y + r; ++j)
    for (int32_t i = x - r; i <= x + r; ++i) {
      const int32_t d2 = (i - x) * (i - x) + (j - y) * (j - y);
      // Makes a cone that replaces the heights already there: with r 3 and s 2 the centre becomes
      // 6 and the rim 0.
      if (d2 <= r * r) h(i, j) = s * Round(r - std::sqrt(static_cast<double>(d2)));
    }
}

void StepWater(TWaterField& w) {
  w.Tween = 0;
  const auto& c = w.Heights[w.CurBuffer];
  auto& o = w.Heights[w.OtherBuffer];
  for (int i = 0; i <= kLast; ++i)
    for (int j = 0; j <= kLast; ++j) {
      // The neighbours of the edge cells are at -1 and 81, which the grid's spare border holds.
      // Overwriting in place works because each cell reads only its own old value from this
      // buffer.
      int32_t v = (c(i - 1, j) + c(i + 1, j) + c(i, j - 1) + c(i, j + 1)) / 2 - o(i, j);
      // Damps positive heights only, so 5 becomes 3, while 1, 0 and negative values pass
      // unchanged.
      if (v > 1) v -= v / 2;
      o(i, j) = v;
    }
  const int32_t newest = w.OtherBuffer;
  w.OtherBuffer = w.CurBuffer;
  w.CurBuffer = newest;
}

// From the state one step older than the newest.
void ComputeWaterNormals(TWaterField& w) {
  const auto& h = w.Heights[w.OtherBuffer];
  auto point = [&](int i, int j) {
    return TVec3{static_cast<float>(w.Grid(i, j)[0]), static_cast<float>(w.Grid(i, j)[1]),
                 static_cast<float>(h(i, j))};
  };
  for (int i = 0; i <= kLast - 2; ++i)
    for (int j = 0; j <= kLast - 2; ++j)
      w.NextNormals(i + 1, j + 1) =
          TriangleNormal(point(i + 1, j + 1), point(i + 1, j + 2), point(i + 2, j + 1));
}

void UpdateWater(TWaterField& w, float dt) {
  for (int i = 0; i <= kLast; ++i)
    for (int j = 0; j <= kLast; ++j) {
      const TVec3& a = w.PrevNormals(i, j);
      const TVec3& b = w.NextNormals(i, j);
      w.Normals(i, j) = {LerpFloat(a.x, b.x, w.Tween), LerpFloat(a.y, b.y, w.Tween),
                         LerpFloat(a.z, b.z, w.Tween)};
    }
  for (int i = 0; i <= kLast; ++i) w.Normals(i, 1) = w.Normals(i, kLast - 1);
  for (int j = 0; j <= kLast; ++j) w.Normals(1, j) = w.Normals(kLast - 1, j);
  w.Tween += dt;
  if (w.Tween >= 1) {
    // The old target becomes the new start before it is replaced, so the motion has no jump.
    // StepWater resets Tween to 0, and a large dt still gives one step.
    w.PrevNormals = w.NextNormals;
    StepWater(w);
    ComputeWaterNormals(w);
  }
}

TVec3 TriangleNormal(const TVec3& a, const TVec3& b, const TVec3& c) {
  const TVec3 u{a.x - b.x, a.y - b.y, a.z - b.z};
  const TVec3 v{b.x - c.x, b.y - c.y, b.z - c.z};
  // Products and sums in double, each component stored as a float.
  auto cross = [](float p, float q, float r, float s) {
    return static_cast<float>(static_cast<double>(p) * q - static_cast<double>(r) * s);
  };
  // The order of the points sets the sign: flat water gives (0, 0, -1), which the water layer's 90
  // degree turn about X points upward.
  TVec3 n{cross(u.y, v.z, u.z, v.y), cross(u.z, v.x, u.x, v.z), cross(u.x, v.y, u.y, v.x)};
  NormalizeVec(n);
  return n;
}

// A zero-length vector is divided by 1.
void NormalizeVec(TVec3& v) {
  const double x = v.x, y = v.y, z = v.z;
  float len = static_cast<float>(std::sqrt(x * x + y * y + z * z));
  if (len == 0) len = 1;
  v.x /= len;
  v.y /= len;
  v.z /= len;
}

float LerpFloat(float a, float b, float t) {
  return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

int32_t WrapWaterRow(int32_t n) {
  // The remainder of a negative number is negative in C++, so -1 has to be lifted to 77; 80 gives
  // 2.
  const int32_t m = n % kRepeat;
  return m < 0 ? m + kRepeat : m;
}

int32_t WrapWaterColumn(int32_t n) {
  return WrapWaterRow(n);
}
