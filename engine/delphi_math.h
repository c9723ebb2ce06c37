#pragma once
// Numeric conversions shared by the engine and the rules: truncation toward zero and rounding
// half to even.
// NaN, infinities and out-of-range values give the x87 "integer indefinite" value.

#include <cfenv>
#include <cmath>
#include <cstdint>

constexpr int32_t kIntegerIndefinite = INT32_MIN;

inline int32_t Trunc(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return kIntegerIndefinite;
  return static_cast<int32_t>(v);
}

inline int32_t Round(double v) {
  double r = std::nearbyint(v); // the default rounding mode sends halves to even
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return kIntegerIndefinite;
  return static_cast<int32_t>(r);
}
