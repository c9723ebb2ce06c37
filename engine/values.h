#pragma once
// Small value builders shared by the engine, the rules and the drawing.
// GL-free on purpose: the game core includes this header and nothing else of the engine.

#include <cmath>

// Packed, so that a reference to one inside a packed stored record is always valid.
#pragma pack(push, 1)
struct TVec3 {
  float x, y, z;
};

// Four floats: a colour r, g, b, a, or a float rectangle.
struct TColor4 {
  float r, g, b, a;
};

struct TVec4d {
  double x, y, z, w;
};
#pragma pack(pop)

static_assert(sizeof(TVec3) == 12 && sizeof(TColor4) == 16 && sizeof(TVec4d) == 32);

inline double Lerp(double from, double to, double t) {
  return from + (to - from) * t;
}

// Differences, squares and sum in extended precision, rounded to float at the end.
inline float Distance(const TVec3& a, const TVec3& b) {
  long double dx = static_cast<long double>(a.x) - b.x;
  long double dy = static_cast<long double>(a.y) - b.y;
  long double dz = static_cast<long double>(a.z) - b.z;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

inline TVec3 MakeVec3(float x, float y, float z) {
  return {x, y, z};
}
inline TColor4 MakeFloat4(float a, float b, float c, float d) {
  return {a, b, c, d};
}

// The engine objects' builder methods; they read nothing of the object.
namespace TKVOGL {
inline double Lerp(double from, double to, double t) {
  return ::Lerp(from, to, t);
}
inline TColor4 Color4f(float r, float g, float b, float a) {
  return {r, g, b, a};
}
inline TVec3 Vector3f(float x, float y, float z) {
  return {x, y, z};
}
inline TVec4d Vector4d(double x, double y, double z, double w) {
  return {x, y, z, w};
}
} // namespace TKVOGL
