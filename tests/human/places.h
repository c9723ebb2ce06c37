#pragma once
// Points and cells of the board as the human pilot reckons with them.

#include <cmath>

#include "engine/values.h"
#include "game/world.h"

// The distance across the ground, leaving heights aside.
inline double Across(const TVec3& a, const TVec3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

inline double Apart(const TVec3& a, const TVec3& b) {
  return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

inline TCell CellOf(const TVec3& p) {
  return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.z))};
}

inline TVec3 CentreOf(TCell c, float y = 0) {
  return {c.X + 0.5f, y, c.Z + 0.5f};
}
