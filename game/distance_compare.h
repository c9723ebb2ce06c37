#pragma once
// Distance compared with a limit, decided with the squared distance in double wherever that is
// certain (clear of the limit by a millionth), and with the extended-precision Distance itself
// near the limit, for NaN and for limits too small or too large to square safely.

#include <emmintrin.h>

#include "engine/values.h"

namespace distance_compare {

// dx * dx + dy * dy + dz * dz in double, x and y side by side.
inline double SquaredDistance(const TVec3& a, const TVec3& b) {
  auto xy = [](const TVec3& p) {
    return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&p))));
  };
  const __m128d dxy = _mm_sub_pd(xy(a), xy(b));
  const __m128d sq = _mm_mul_pd(dxy, dxy);
  const double dz = static_cast<double>(a.z) - b.z;
  return _mm_cvtsd_f64(_mm_add_sd(sq, _mm_unpackhi_pd(sq, sq))) + dz * dz;
}

// A limit with the squared distances clearly above and clearly below it, for comparing many
// distances with.
class TLimit {
public:
  explicit TLimit(double limit)
      : limit_(limit), squarable_(limit > 1e-10 && limit < 1e15),
        above_(limit * limit * (1 + 1e-6)), below_(limit * limit * (1 - 1e-6)) {}
  double Value() const { return limit_; }
  // -1: clearly below the limit, 1: clearly above, 0: Distance must decide.
  int ClearSide(double d2) const {
    if (!squarable_) return 0;
    if (d2 > above_) return 1;
    if (d2 < below_) return -1;
    return 0;
  }

private:
  double limit_;
  bool squarable_;
  double above_, below_;
};

inline int ClearSide(const TVec3& a, const TVec3& b, double limit) {
  return TLimit(limit).ClearSide(SquaredDistance(a, b));
}

} // namespace distance_compare

// Distance(a, b) compared with several limits, the squared distance worked out once; the
// points must stay as they are while it is asked.
class TDistanceOf {
public:
  TDistanceOf(const TVec3& a, const TVec3& b)
      : a_(a), b_(b), d2_(distance_compare::SquaredDistance(a, b)) {}
  // Distance(a, b) > limit.
  bool Above(double limit) const {
    const int side = distance_compare::TLimit(limit).ClearSide(d2_);
    return side != 0 ? side > 0 : Distance(a_, b_) > limit;
  }

private:
  const TVec3& a_;
  const TVec3& b_;
  double d2_;
};

// Distance(a, b) < limit.
inline bool DistanceBelow(const TVec3& a, const TVec3& b, const distance_compare::TLimit& limit) {
  const int side = limit.ClearSide(distance_compare::SquaredDistance(a, b));
  return side != 0 ? side < 0 : Distance(a, b) < limit.Value();
}

// Distance(a, b) > limit.
inline bool DistanceAbove(const TVec3& a, const TVec3& b, double limit) {
  const int side = distance_compare::ClearSide(a, b, limit);
  return side != 0 ? side > 0 : Distance(a, b) > limit;
}

// Distance(a, b) < limit.
inline bool DistanceBelow(const TVec3& a, const TVec3& b, double limit) {
  const int side = distance_compare::ClearSide(a, b, limit);
  return side != 0 ? side < 0 : Distance(a, b) < limit;
}

// Distance(a, b) <= limit.
inline bool DistanceAtMost(const TVec3& a, const TVec3& b, double limit) {
  const int side = distance_compare::ClearSide(a, b, limit);
  return side != 0 ? side < 0 : Distance(a, b) <= limit;
}
