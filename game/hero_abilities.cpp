/*
 * Carries out the heroes' special abilities. FireAbility starts one, often by just setting a
 * timer; on later steps ControlHero counts the timers down and calls HoverStep and
 * AddBoostSparkles while theirs run. Shots, trails and freeze rings all go into the world's
 * Effects list, while the freezes themselves are the BallFreezeTime and FreezeDelay counters.
 */
#include <algorithm>
#include <cmath>

#include "game/effects.h"
#include "game/fade.h"
#include "game/form.h"
#include "game/hero.h"
#include "game/random.h"
#include "game/world_lists.h"

namespace {

double R() {
  return Random();
}

// Fires along the heading, where 0 points to +x and a quarter turn to -z, hence the minus before
// the sine. The shot adds 0.09 to the hero's own horizontal velocity, so it leaves ahead of a
// running hero, but takes only a hundredth of the vertical speed.
void AddShot(Tvform& f, int32_t kind, int32_t life, TColor4 color) {
  const TUnit& u = f.World->Units[kPlayerUnit];
  const double c = std::cos(u.Heading), s = std::sin(u.Heading);
  TVec3 pos{static_cast<float>(u.Pos.x + 0.1 * c), static_cast<float>(u.Pos.y + 0.03 + 0.15 * R()),
            static_cast<float>(u.Pos.z - 0.1 * s)};
  TVec3 vel{static_cast<float>(u.Vel.x + 0.09 * c), static_cast<float>(0.01 * u.Vel.y + 0.0025),
            static_cast<float>(u.Vel.z - 0.09 * s)};
  // Replaces the green passed in with 0.2 to 0.3; color is a copy, so the caller's value is
  // untouched.
  if (kind == TEffectKind::RedShot) color.g = static_cast<float>(0.2 + 0.1 * R());
  AddEffect(f.World->Effects, kind, pos, {0, 0, -0.0009f}, vel, life, 0, color, 0.11f, 0);
}

void AddTrailParticle(Tvform& f, TColor4 color) {
  const TUnit& u = f.World->Units[kPlayerUnit];
  TVec3 pos{static_cast<float>(u.Pos.x + 0.1 * R() - 0.05),
            static_cast<float>(u.Pos.y - 0.15 - 0.15 * R()),
            static_cast<float>(u.Pos.z + 0.1 * R() - 0.05)};
  TVec3 vel{static_cast<float>(0.1 * u.Vel.x), static_cast<float>(0.5 * u.Vel.y + 0.0025),
            static_cast<float>(0.1 * u.Vel.z)};
  AddEffect(f.World->Effects, TEffectKind::Ring, pos, {0, 0, -0.005f}, vel, 70, 0, color, 0.35f, 0);
}

void FreezeBalls(Tvform& f) {
  TWorld& w = *f.World;
  w.BallFreezeTime = 124;
  // StartFlash does nothing during a fade-out, but the freeze set above holds either way.
  StartFlash(f, {0.5f, 1, 0.4f, 0.5f}, 0.1f);
  for (int pass = 0; pass < 6; ++pass)
    for (int32_t b = 1; b <= std::min(w.BallCount, kMaxBalls); ++b) {
      const TVec3& p = w.Balls[b].Pos;
      TVec3 pos{static_cast<float>(p.x + 0.05 * R() - 0.025),
                static_cast<float>(p.y + 0.06 - 0.03 * R()),
                static_cast<float>(p.z + 0.05 * R() - 0.025)};
      AddEffect(w.Effects, TEffectKind::Ring, pos, {0, 0, 0}, {0, 0.0025f, 0}, 70, 0,
                {0.3f, 0.9f, 0.1f, 1}, 0.15f, 0);
    }
}

void FreezeUnits(Tvform& f) {
  TWorld& w = *f.World;
  StartFlash(f, {1, 0.7f, 1, 0.7f}, 0.1f);
  const TVec3 hero = w.Units[kPlayerUnit].Pos;
  for (int32_t u = 1; u <= std::min(w.UnitCount, kMaxUnits); ++u) {
    // The hero is at distance 0 from itself and would be frozen without the first test. A unit
    // exactly 9 away is spared.
    if (u == kPlayerUnit || Distance(hero, w.Units[u].Pos) >= 9) continue;
    // Set rather than added, so freezing a unit again restarts its delay at 88.
    w.FreezeDelay[u] = 88;
    const TUnit& unit = w.Units[u];
    for (int k = 0; k < 10; ++k) {
      TVec3 pos{static_cast<float>(unit.Pos.x + 0.05 * R() - 0.025),
                static_cast<float>(unit.Pos.y + 0.6 - 0.25 * R()),
                static_cast<float>(unit.Pos.z + 0.05 * R() - 0.025)};
      AddEffect(w.Effects, TEffectKind::Ring, pos, {0, 0, -0.001f}, {0, 0.0025f, 0}, 140, 0,
                {0.9f, 0.3f, 0.9f, 1}, static_cast<float>(1.8 * unit.Radius), 0);
    }
  }
}

} // namespace

void FireAbility(Tvform& f) {
  TWorld& w = *f.World;
  const int P = kPlayerUnit;
  TUnit& hero = w.Units[P];
  switch (w.Hero) {
  case 1:
    w.AbilityTime[P] = 30;
    AddShot(f, TEffectKind::RedShot, 37, {1, 0.2f, 0.2f, 1});
    break;
  case 2:
    // ControlHero gives the strong steering while this is above 5, so for 20 of the 25 steps.
    // TouchHero destroys an enemy instead of taking a segment while it is at least 1.
    w.PowerTime[P] = 25;
    break;
  case 3:
    w.Bodies[P].HoverTime = 90;
    break;
  case 4:
    w.AbilityTime[P] = 30;
    AddShot(f, TEffectKind::YellowShot, 41, {0.8f, 0.8f, 0.2f, 1});
    break;
  case 5:
    w.Bodies[P].HoverTime = 20;
    // Adds to the current speed and needs no standing start, unlike the jump. At difficulty 0 a
    // rise of 0.2 would become 0.44 and is cut to 0.36, while a fall of 0.1 turns into a rise of
    // 0.14.
    hero.Vel.y = static_cast<float>(std::min(hero.Vel.y + 0.24 - 0.02 * w.Difficulty, 0.36));
    break;
  case 6:
    FreezeBalls(f);
    break;
  case 7:
    FreezeUnits(f);
    break;
  default:
    break;
  }
}

void HoverStep(Tvform& f) {
  TWorld& w = *f.World;
  if (w.Hero == 3) {
    for (int k = 0; k < 2; ++k) AddTrailParticle(f, {0.96f, 0.6f, 0.2f, 1});
  } else if (w.Hero == 5) {
    TUnitBody& body = w.Bodies[kPlayerUnit];
    // Renewed on each hover step; above 0 it makes TouchHero leave the hero unhurt.
    body.Invulnerability = 22.0f;
    body.Shield = 1;
    // ControlHero clears this flag at the start of each step, so it must be set again here.
    f.BlurActive = 1;
    for (int k = 0; k < 2; ++k) AddTrailParticle(f, {0.4f, 0.4f, 0.4f, 1});
  }
}

void AddBoostSparkles(Tvform& f) {
  TWorld& w = *f.World;
  const TUnit& u = w.Units[kPlayerUnit];
  // A boost of 25 steps calls this 25 times, which makes 1,125 particles.
  for (int k = 0; k < 45; ++k) {
    int32_t kind = Random(2) + 1;
    TVec3 pos{static_cast<float>(u.Pos.x + 0.8 * R() - 0.4),
              static_cast<float>(u.Pos.y + 0.15 + 0.15 * R()),
              static_cast<float>(u.Pos.z + 0.8 * R() - 0.4)};
    TVec3 vel{static_cast<float>(0.1 * u.Vel.x), 0.0025f, static_cast<float>(0.1 * u.Vel.z)};
    AddEffect(w.Effects, kind, pos, {0, 0, -0.005f}, vel, 70, 0, {0.4f, 0.4f, 1, 1}, 0.35f, 0);
  }
}
