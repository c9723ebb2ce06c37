// Shots and lasers: their flight, trails and hits on units, the creature and the boss.

#include <algorithm>

#include "game/board.h"
#include "game/damage.h"
#include "game/destroy.h"
#include "game/effect_step.h"
#include "game/effects.h"
#include "game/fade.h"
#include "game/form.h"
#include "game/level_exit.h"
#include "game/random.h"
#include "game/sound.h"
#include "game/world_lists.h"

namespace {

constexpr int32_t kTurretKind = 13;
constexpr int32_t kBossKind = 14;

double R() {
  return Random();
}

// The move comes first and is not undone, so a shot that returns true lies below the ground it
// struck.
bool MoveIntoGround(const Tvform& f, TEffect& e) {
  e.Pos.x += e.Vel.x;
  e.Pos.y += e.Vel.y;
  e.Pos.z += e.Vel.z;
  return BoardHeightAt(*f.World, e.Pos) > e.Pos.y;
}

// How far a shot has spread: 0.7 x Age / Life.
double Spread(const TEffect& e) {
  // Life 0 would divide by zero. Age 20 of Life 40 gives 0.35, and the double factor comes first,
  // so no integer division cuts the ratio to 0.
  return e.Life == 0 ? 0 : 0.7 * e.Age / e.Life;
}

// Here t is the full width of the scatter: x and z stray by up to t / 2 to either side, while y
// only rises, by up to 0.15.
TVec3 TrailPoint(const TEffect& e, double t) {
  double x = e.Pos.x + t * (R() - 0.5);
  double y = e.Pos.y + 0.15 * R();
  double z = e.Pos.z + t * (R() - 0.5);
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

TVec3 TrailVelocity(const TEffect& e) {
  return {static_cast<float>(0.4 * e.Vel.x), static_cast<float>(0.5 * e.Vel.y),
          static_cast<float>(0.4 * e.Vel.z)};
}

// A shot hits the creature while it is unprotected, also where it lies dead.
bool HitsHero(const Tvform& f, const TVec3& p, double reach) {
  const TWorld& w = *f.World;
  const TUnit& hero = w.Units[f.PlayerUnit];
  return Distance(p, hero.Pos) < reach + hero.Radius && w.Bodies[f.PlayerUnit].Invulnerability == 0;
}

void AddPuff(TEffectList& list, const TVec3& at, const TColor4& color, float size) {
  AddEffect(list, TEffectKind::Glow, at, {0, 0, -0.002f}, {0, 0, 0}, 57, 0, color, size, 1.0f);
}

// Read again on each turn of the unit loops, since the unit count can change; it also keeps the
// index within the unit slots.
int32_t UnitLimit(const TWorld& w) {
  return std::min(w.UnitCount, kMaxUnits);
}

} // namespace

TEffectStep StepHeroShot(Tvform& f, TEffectList& list, int32_t i) {
  TWorld& w = *f.World;
  TEffect& e = list.Items[i];
  if (MoveIntoGround(f, e)) return TEffectStep::Removed;
  if (AgeOut(e)) return TEffectStep::Removed;
  const double t = Spread(e);
  // The last 30% of the flight leaves no trail. AddEffect writes behind the live records and moves
  // none, so e stays valid through the loop.
  if (e.Age < 0.7 * e.Life)
    for (int k = 0; k < 9; ++k) {
      TVec3 at = TrailPoint(e, t);
      AddEffect(list, TEffectKind::Glow, at, {0, 0, static_cast<float>(-0.008 * t)},
                TrailVelocity(e), 45, 0, e.Color, static_cast<float>(0.55 * t + 0.05), 0);
    }
  const bool yellow = e.Kind == TEffectKind::YellowShot;
  // The reach grows with the spread: halfway through its life (t = 0.35) a yellow shot reaches
  // 0.645 and a red one 0.8375, plus the unit's Radius.
  const double reach = yellow ? 1.5 * t + 0.12 : 1.25 * t + 0.4;
  for (int32_t j = 1; j <= UnitLimit(w); ++j) {
    TUnit& u = w.Units[j];
    if (j == f.PlayerUnit || u.Alive != 1) continue;
    if (!(Distance(e.Pos, u.Pos) < reach + u.Radius)) continue;
    // A hit that does not kill leaves the shot flying, so it can hurt several units in one step
    // and the same unit again in the next: three steps in reach cost 45 Health.
    u.Health -= 15;
    if (u.Health <= 0) {
      if (yellow) {
        // The ball must be added before DestroyUnit, which takes the record out of slot j, so that
        // u.Pos is still the dying unit's.
        TVec3 vel{static_cast<float>(0.09 * R() - 0.045), static_cast<float>(0.03 * R()),
                  static_cast<float>(0.09 * R() - 0.045)};
        AddBall(w, 4, u.Pos, vel, 14.0f);
      }
      DestroyUnit(f, j);
      // The shot itself stays in the list and flies on at the next update; the effects after it
      // miss this step.
      return TEffectStep::PassEnds;
    }
  }
  return TEffectStep::Kept;
}

TEffectStep StepCactusShot(Tvform& f, TEffectList& list, int32_t i) {
  TEffect& e = list.Items[i];
  if (MoveIntoGround(f, e) || AgeOut(e)) {
    // The puff is appended while the shot still holds its slot; the caller removes the shot
    // afterwards.
    AddPuff(list, e.Pos, {0.3f, 0.7f, 0.2f, 1}, 0.25f);
    return TEffectStep::Removed;
  }
  if (!HitsHero(f, e.Pos, 0.2)) return TEffectStep::Kept;
  const bool big = e.Kind == TEffectKind::BigCactusShot;
  const TVec3 at = e.Pos;
  TakeSegments(f, big ? 3 : 1);
  AddPuff(list, at, big ? TColor4{0.7f, 0.4f, 0.2f, 1} : TColor4{0.3f, 0.7f, 0.2f, 1}, 0.25f);
  return TEffectStep::Removed;
}

TEffectStep StepSnowmanShot(Tvform& f, TEffectList& list, int32_t i) {
  TWorld& w = *f.World;
  TEffect& e = list.Items[i];
  if (MoveIntoGround(f, e)) return TEffectStep::Removed;
  if (AgeOut(e)) return TEffectStep::Removed;
  const double t = Spread(e);
  if (Random(2) == 1) {
    TVec3 at = TrailPoint(e, t);
    AddEffect(list, TEffectKind::Smoke, at, {0, 0, static_cast<float>(-0.008 * t)},
              TrailVelocity(e), 45, 0, e.Color, static_cast<float>(0.44 * t + 0.15), 0);
  }
  TUnit& hero = w.Units[f.PlayerUnit];
  // This test does not go through HitsHero, so Invulnerability gives no shelter. The hit costs no
  // segments; it only draws the creature's horizontal velocity toward the shot's.
  if (Distance(e.Pos, hero.Pos) < 0.2 + hero.Radius + t) {
    hero.Vel.x = static_cast<float>(Lerp(hero.Vel.x, e.Vel.x, 0.21));
    hero.Vel.z = static_cast<float>(Lerp(hero.Vel.z, e.Vel.z, 0.21));
    return TEffectStep::Removed;
  }
  return TEffectStep::Kept;
}

TEffectStep StepLaser(Tvform& f, TEffectList& list, int32_t i) {
  TWorld& w = *f.World;
  TEffect& e = list.Items[i];
  const bool turret = e.Kind == TEffectKind::TurretLaser;
  const TColor4 color = turret ? TColor4{0.1f, 1, 0.1f, 1} : TColor4{1, 0.3f, 0.1f, 1};
  // Reads e.Pos when called, so it has to run before the laser's record is removed.
  auto puff = [&] {
    AddPuff(list, {e.Pos.x, static_cast<float>(e.Pos.y + 0.225), e.Pos.z}, color, 0.45f);
  };
  if (MoveIntoGround(f, e) || AgeOut(e)) {
    puff();
    if (turret) PlaySound(f, "Dam2");
    return TEffectStep::Removed;
  }
  if (HitsHero(f, e.Pos, 0.2)) {
    TakeSegments(f, turret ? 3 : 2);
    if (turret) PlaySound(f, "Dam");
    puff();
    return TEffectStep::Removed;
  }
  // Only turret lasers go on to hit other units, and only while FinaleCountdown is 1 or more.
  if (!turret || w.FinaleCountdown < 1) return TEffectStep::Kept;
  for (int32_t k = 1; k <= UnitLimit(w); ++k) {
    TUnit& u = w.Units[k];
    if (k == f.PlayerUnit || u.Kind == kTurretKind || !u.Alive) continue;
    if (!(Distance(e.Pos, u.Pos) < u.Radius)) continue;
    puff();
    if (u.Kind == kBossKind && w.BossBeaten == 0) {
      // The hit that brings the boss to 35000 or below ends the fight: from 65000 the first leaves
      // 50000 and the second 35000.
      u.Health -= 15000;
      PlaySound(f, "Dam");
      StartFlash(f, {5, 5, 1, 1}, 0.2f);
      if (u.Health <= 35000) {
        FinishFinalBoss(f);
        return TEffectStep::RemovedPassEnds;
      }
    } else if (u.Health <= 0) {
      // Other units lose no Health to the laser; it destroys only one whose Health is already 0 or
      // below. The pass then ends, as the unit list has changed.
      DestroyUnit(f, k);
      return TEffectStep::RemovedPassEnds;
    }
    // The first unit in slot order takes the laser, not the nearest one.
    return TEffectStep::Removed;
  }
  return TEffectStep::Kept;
}
