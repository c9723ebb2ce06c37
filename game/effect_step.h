#pragma once
// Shared pieces of the effect update: the outcome of one effect's step and the kinds' steps.

#include <emmintrin.h>

#include <cstring>

#include "engine/values.h"
#include "game/form.h"
#include "game/record_ranges.h"
#include "game/world.h"

// Removed: the effect goes. PassEnds: no further effect is stepped this time.
enum class TEffectStep { Kept, Removed, PassEnds, RemovedPassEnds };

// A glow spark at a point: no motion, shrinking slowly.
void AddSpark(TEffectList& list, const TVec3& at, int32_t life, const TColor4& color, float size);
// Trunc(player y) + 15 > distance(player, point).
bool NearPlayer(const Tvform& f, const TVec3& point);

// The same test for many points: the reach is worked out once for the creature's position and
// again whenever that has changed.
class TPlayerReach {
public:
  bool Contains(const Tvform& f, const TVec3& point) {
    Follow(f);
    return ContainsUnmoved(point);
  }
  // Brings the reach to the creature's position.
  void Follow(const Tvform& f) {
    const TVec3& p = f.World->Units[f.PlayerUnit].Pos;
    // The same bits give the same answers, NaN included.
    if (!measured_ || std::memcmp(&p, &at_, sizeof(TVec3)) != 0) Measure(p);
  }
  // The same answer as Contains while the creature is where the last Follow found it.
  bool ContainsUnmoved(const TVec3& point) const {
    // dx * dx + dy * dy + dz * dz in double, x and y side by side.
    const __m128 pxy = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&point)));
    const __m128d dxy = _mm_sub_pd(_mm_set_pd(y_, x_), _mm_cvtps_pd(pxy));
    const __m128d sq = _mm_mul_pd(dxy, dxy);
    const double dz = z_ - point.z;
    const double d2 = _mm_cvtsd_f64(_mm_add_sd(sq, _mm_unpackhi_pd(sq, sq))) + dz * dz;
    if (d2 < inner_) return true;
    if (d2 > outer_) return false;
    return OnEdge(at_, point);
  }

  // ContainsUnmoved(e.Pos) for a particle whose Pos and the float after it are in pos4, after
  // quick tests in float that settle the points clearly inside (their rounding is far below the
  // margin). The fourth lane's float only keeps the cube test for finite ones.
  bool ContainsParticle(const TEffect& e, __m128 pos4) const {
    // Inside the cube within the sphere: |dx|, |dy| and |dz| below its half side.
    const __m128 size =
        _mm_and_ps(_mm_sub_ps(at4_, pos4), _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)));
    if (_mm_movemask_ps(_mm_cmplt_ps(size, cube4_)) == 0xf) return true;
    return ContainsBeyondCube(e, pos4);
  }

private:
  // The rest of ContainsParticle, out of line so that the particle loop keeps only the cube
  // test's values in registers.
  [[gnu::noinline]] bool ContainsBeyondCube(const TEffect& e, __m128 pos4) const {
    const __m128 d = _mm_sub_ps(at4_, pos4);
    const __m128 sq = _mm_mul_ps(d, d);
    const __m128 xy = _mm_add_ss(sq, _mm_shuffle_ps(sq, sq, 1));
    if (_mm_cvtss_f32(_mm_add_ss(xy, _mm_movehl_ps(sq, sq))) < quickInner_) return true;
    return ContainsUnmoved(e.Pos);
  }
  void Measure(const TVec3& p);
  // The extended-precision test.
  bool OnEdge(const TVec3& p, const TVec3& point) const;

  bool measured_ = false;
  TVec3 at_{}; // the creature's position the values below belong to
  double x_ = 0, y_ = 0, z_ = 0;
  double reach_ = 0; // Trunc(y) + 15
  double inner_ = 0; // squared distances clearly inside and clearly outside the reach
  double outer_ = 0;
  __m128 at4_ = _mm_setzero_ps(); // the position in float, 0 after it
  float quickInner_ = -1;         // squared float distances surely inside the reach
  // Half the side of a cube surely inside the reach in x, y, z, then infinity.
  __m128 cube4_ = _mm_set1_ps(-1);
};

// Age by one step; true when the effect has reached its Life.
inline bool AgeOut(TEffect& e) {
  e.Age = SaturatingAdd(e.Age, 1); // a particle of life 0 ages without end
  return e.Age == e.Life;
}

TEffectStep StepHeroShot(Tvform& f, TEffectList& list, int32_t i);
TEffectStep StepCactusShot(Tvform& f, TEffectList& list, int32_t i);
TEffectStep StepSnowmanShot(Tvform& f, TEffectList& list, int32_t i);
TEffectStep StepLaser(Tvform& f, TEffectList& list, int32_t i);
