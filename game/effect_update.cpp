/*
 * Advances an effect list by one step. UpdateEffects walks the slots, hands runs of plain
 * particles to a tight loop and sends each other kind to its own step, which reports whether the
 * effect goes and whether the pass ends. Removal waits until that step has returned, because the
 * steps work on a reference into the list. A record moved into a hole is not stepped until the
 * next pass, and neither are effects added during this one. The reach test that culls particles,
 * the lantern flares and the fade by age are worked out here too.
 */
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <numbers>

#include "engine/delphi_math.h"
#include "game/board.h"
#include "game/effect_step.h"
#include "game/effects.h"
#include "game/form.h"
#include "game/random.h"
#include "game/record_ranges.h"

namespace {

void Move(TEffect& e) {
  e.Pos.x += e.Vel.x;
  e.Pos.y += e.Vel.y;
  e.Pos.z += e.Vel.z;
}

bool IsParticle(int32_t kind) {
  return kind == TEffectKind::Glow || kind == TEffectKind::Smoke || kind == TEffectKind::Ring;
}

// One particle record's floats from its Pos on, four at a time.
__m128 LoadFrom(const TEffect& e, size_t offset) {
  // Reads 16 bytes, so offset must leave four floats within the record; the load needs no
  // alignment.
  return _mm_loadu_ps(reinterpret_cast<const float*>(reinterpret_cast<const char*>(&e) + offset));
}

// False when the particle goes.
bool StepParticle(const TPlayerReach& reach, double gravity, TEffect& e) {
  // Pos and Spin.x, the float after Pos.
  const __m128 pos = LoadFrom(e, offsetof(TEffect, Pos));
  // Tested before the move: a particle out of the creature's reach is dropped for good, not
  // paused.
  if (!reach.ContainsParticle(e, pos)) return false;
  // Pos += Vel and Spin.x += Spin.y as one add of (Vel, Spin.y).
  const __m128 spin = LoadFrom(e, offsetof(TEffect, Spin));    // Spin, Vel.x
  // These loads rely on Pos, Spin and Vel lying one after another as nine floats; reordering them
  // in TEffect would mix up the lanes without any error.
  const __m128 vel = LoadFrom(e, offsetof(TEffect, Spin) + 8); // Spin.z, Vel
  const __m128 mixed =
      _mm_shuffle_ps(spin, vel, _MM_SHUFFLE(3, 2, 1, 3)); // Vel.x, Spin.y, Vel.y, Vel.z
  // Reorders the lanes to Vel.x, Vel.y, Vel.z, Spin.y, matching Pos.x, Pos.y, Pos.z, Spin.x in
  // pos.
  const __m128 step = _mm_shuffle_ps(mixed, mixed, _MM_SHUFFLE(1, 3, 2, 0));
  _mm_storeu_ps(reinterpret_cast<float*>(reinterpret_cast<char*>(&e) + offsetof(TEffect, Pos)),
                _mm_add_ps(pos, step));
  // For particles Spin.z is the growth per step: Size 0.45 with Spin.z -0.002 is down to 0.35
  // after 50 steps.
  e.Size += _mm_cvtss_f32(vel); // Spin.z
  // The position has already moved by the old Vel.y, so this change shows only from the next step
  // on.
  e.Vel.y = static_cast<float>(e.Vel.y - gravity * e.GravityFactor);
  return !AgeOut(e);
}

// Steps the particles from slot i on up to the next other effect and returns that one's slot.
// Particles move only themselves, so the creature stays where the run's first test found it.
int32_t StepParticles(Tvform& f, TPlayerReach& reach, TEffectList& list, int32_t i, int32_t n) {
  reach.Follow(f);
  // A copy the particles' stores cannot reach, so that its values need no reloading after them.
  const TPlayerReach settled = reach;
  const double gravity = list.Gravity;
  TEffect* e = &list.Items[i];
  const TEffect* last = &list.Items[std::min(n, list.Count)];
  for (; e <= last && IsParticle(e->Kind); ++e)
    if (!StepParticle(settled, gravity, *e)) {
      // The last record now fills this slot and the loop steps past it. Count has dropped, so the
      // end must be worked out again or the loop would run onto a stale record.
      RemoveEffect(list, static_cast<int32_t>(e - list.Items));
      last = &list.Items[std::min(n, list.Count)];
    }
  return static_cast<int32_t>(e - list.Items);
}

TEffectStep StepOrbit(TEffectList& list, TEffect& e) {
  // Age counts degrees here and GravityFactor multiplies the angle. Age 90 with factor 1 gives a
  // quarter turn: s is 1 and c is about 0.
  double theta = e.Age / 180.0 * std::numbers::pi * e.GravityFactor;
  double s = std::sin(theta), c = std::cos(theta);
  // Vel holds the offset from the centre, not a speed, and Spin holds the centre itself, which is
  // also what RemoveEffectAt compares.
  e.Vel = {static_cast<float>(s * e.Size), static_cast<float>(s * e.Size * e.Extra),
           static_cast<float>(c * e.Size * e.Extra)};
  e.Pos = {e.Spin.x + e.Vel.x, e.Spin.y + e.Vel.y, e.Spin.z + e.Vel.z};
  e.Age += 1;
  // Keeps Age within one turn, 359 going back to 0. Life is not tested, so an orbit does not end
  // by age.
  if (e.Age > 359) e.Age -= 360;
  AddSpark(list, e.Pos, 35, e.Color, 0.05f);
  return TEffectStep::Kept;
}

TEffectStep StepRain(Tvform& f, TEffectList& list, TEffect& e) {
  const TWorld& w = *f.World;
  Move(e);
  float ground = BoardHeightAt(w, e.Pos);
  // A drop that lands is replaced by a short-lived glow 0.02 above the ground.
  if (ground + 0.02 >= e.Pos.y) {
    TVec3 at{e.Pos.x, static_cast<float>(ground + 0.02), e.Pos.z};
    float size = static_cast<float>(0.03 + 0.007 * Random());
    AddEffect(list, TEffectKind::Glow, at, {0, 0, -0.0008f}, {0, 0, 0}, 40, 0,
              {0.14f, 0.14f, 0.14f, 0.35f}, size, 0);
    return TEffectStep::Removed;
  }
  // With Floor below 0, a drop that has met no ground on its way goes at height -14.
  if (e.Pos.y <= -14 && w.Floor < 0) return TEffectStep::Removed;
  return TEffectStep::Kept;
}

TEffectStep StepSnow(Tvform& f, TEffect& e) {
  const TWorld& w = *f.World;
  Move(e);
  float ground = BoardHeightAt(w, e.Pos);
  if (ground + 0.02 >= e.Pos.y) {
    e.Pos.y = static_cast<float>(ground + 0.02);
    // A landed flake is set back onto the ground on each step that finds it there and loses 0.03
    // alpha each time, so one of alpha 0.3 lasts about ten such steps.
    e.Color.a = static_cast<float>(e.Color.a - 0.03);
    if (e.Color.a <= 0) return TEffectStep::Removed;
  }
  if (e.Pos.y <= -11 && w.Floor < 0) return TEffectStep::Removed;
  return TEffectStep::Kept;
}

TEffectStep StepSparkle(TEffectList& list, TEffect& e) {
  Move(e);
  // Ageing is tested before the spark, so the last step leaves none.
  if (AgeOut(e)) return TEffectStep::Removed;
  AddSpark(list, e.Pos, 35, e.Color, 0.05f);
  return TEffectStep::Kept;
}

TEffectStep StepEffect(Tvform& f, TEffectList& list, int32_t i) {
  TEffect& e = list.Items[i];
  switch (e.Kind) {
  case TEffectKind::Orbit:
    return StepOrbit(list, e);
  case TEffectKind::Rain:
    return StepRain(f, list, e);
  case TEffectKind::Snow:
    return StepSnow(f, e);
  case TEffectKind::Sparkle:
    return StepSparkle(list, e);
  case TEffectKind::RedShot:
  case TEffectKind::YellowShot:
    return StepHeroShot(f, list, i);
  case TEffectKind::CactusShot:
  case TEffectKind::BigCactusShot:
    return StepCactusShot(f, list, i);
  case TEffectKind::SnowmanShot:
    return StepSnowmanShot(f, list, i);
  case TEffectKind::RobotLaser:
  case TEffectKind::TurretLaser:
    return StepLaser(f, list, i);
  default:
    return TEffectStep::Kept;
  }
}

struct TFlare {
  TColor4 color;
  float size;
};

} // namespace

void AddSpark(TEffectList& list, const TVec3& at, int32_t life, const TColor4& color, float size) {
  AddEffect(list, TEffectKind::Glow, at, {0, 0, -0.002f}, {0, 0, 0}, life, 0, color, size, 0);
}

// Measures the reach afresh on every call; a caller with many points should keep one TPlayerReach
// instead.
bool NearPlayer(const Tvform& f, const TVec3& point) {
  TPlayerReach reach;
  return reach.Contains(f, point);
}

void TPlayerReach::Measure(const TVec3& p) {
  measured_ = true;
  at_ = p;
  x_ = p.x;
  y_ = p.y;
  z_ = p.z;
  // At y 3.7 the reach is 18. At y -20 it is -5, and the values below then make every quick test
  // fail, so OnEdge decides and answers false.
  reach_ = static_cast<double>(Trunc(p.y)) + 15;
  // Clearly inside or outside the reach, the distance in double decides as the extended one
  // rounded to float would; only a point within a millionth of the edge needs that.
  const double r2 = reach_ * reach_;
  // For reach 15 the squares are 224.999775 and 225.000225; only squared distances from one to the
  // other go to OnEdge.
  inner_ = reach_ > 0 ? r2 * (1 - 1e-6) : -1;
  outer_ = reach_ > 0 ? r2 * (1 + 1e-6) : std::numeric_limits<double>::infinity();
  at4_ = _mm_setr_ps(p.x, p.y, p.z, 0);
  // The margin is ten times wider than for inner_, because this square is compared with one worked
  // out in float.
  quickInner_ = reach_ > 0 ? static_cast<float>(r2 * (1 - 1e-5)) : -1;
  // The cube's corners lie at 3 c^2 from the centre; rounding c down keeps them inside.
  const float c = reach_ > 0 ? static_cast<float>(std::sqrt(r2 * (1 - 1e-5) / 3) * (1 - 1e-6)) : -1;
  // For reach 15, c is about 8.66: a point 8 away on each axis passes, its squared distance being
  // 192 against 225.
  cube4_ = _mm_setr_ps(c, c, c, std::numeric_limits<float>::infinity());
}

bool TPlayerReach::OnEdge(const TVec3& p, const TVec3& point) const {
  return reach_ > Distance(p, point);
}

void UpdateEffects(Tvform& f, TEffectList& list) {
  const int32_t n = std::min(list.Count, kMaxEffects);
  TPlayerReach reach;
  int32_t i = 1;
  // The first bound leaves out effects added during the pass, the second follows the list as
  // removals shorten it.
  while (i <= n && i <= list.Count) {
    if (IsParticle(list.Items[i].Kind)) {
      i = StepParticles(f, reach, list, i, n);
      continue;
    }
    TEffectStep step = StepEffect(f, list, i);
    if (step == TEffectStep::Removed || step == TEffectStep::RemovedPassEnds) RemoveEffect(list, i);
    if (step == TEffectStep::PassEnds || step == TEffectStep::RemovedPassEnds) return;
    ++i;
  }
}

void DirectionAngles(const TVec3& a, const TVec3& b, float (&angles)[2]) {
  AnglesBetween(a, b, angles);
}

void BuildFlares(Tvform& f) {
  TWorld& w = *f.World;
  static const TFlare kFlares[2][2] = {
      {{{1, 0.5f, 0.15f, 1}, 0.8f}, {{1, 0.5f, 0.15f, 0.7f}, 3.6f}},
      {{{0.1f, 0.3f, 1, 1}, 0.8f}, {{0.1f, 0.3f, 1, 0.7f}, 3.6f}}};
  // Without this, a second call would add every flare twice.
  ClearEffects(w.Flares);
  for (int x = 5; x <= 122; ++x)
    for (int z = 5; z <= 122; ++z) {
      int32_t decor = w.Cell(x, z).Decor;
      if (decor != TDecorKind::LanternOrange && decor != TDecorKind::LanternBlue) continue;
      // The height is taken at the cell's corner, the flare placed over its middle: cell (10, 20)
      // at height 2 gives (10.5, 3.56, 20.5).
      float h = BoardHeightAt(w, {static_cast<float>(x), 0, static_cast<float>(z)});
      TVec3 at{static_cast<float>(x + 0.5), static_cast<float>(h + 1.56),
               static_cast<float>(z + 0.5)};
      // Each lantern gets two flares at the same point, a small opaque one and a larger one of
      // alpha 0.7.
      for (const TFlare& flare : kFlares[decor == TDecorKind::LanternBlue ? 1 : 0])
        AddEffect(w.Flares, TEffectKind::Sparkle, at, {0, 0, -0.06f}, {0, 0, 0}, 0, 0, flare.color,
                  flare.size, 1.0f);
    }
}

// With rate 2 and Life 40, Age 10 gives 0.5 and Age 20 gives 0; the result is not clamped, so Age
// 30 gives -0.5. Smoke at rate 1 still has 0.25 there.
float EffectFadeAlpha(const TEffect& e) {
  double rate;
  switch (e.Kind) {
  case TEffectKind::Glow:
  case TEffectKind::CactusShot:
  case TEffectKind::BigCactusShot:
  case TEffectKind::Ring:
    rate = 2;
    break;
  case TEffectKind::Smoke:
    rate = 1;
    break;
  default:
    return e.Color.a;
  }
  if (e.Life == 0) return 0;
  return static_cast<float>(1 - rate * e.Age / e.Life);
}
