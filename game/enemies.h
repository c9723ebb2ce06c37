#pragma once
// Enemy units: one step of enemy i (Behaviour 2..14), the skeleton every kind is built from,
// and the steps of the bombs, shooters, robot, turret and boss.
// A step that takes its own unit out of the list ends at once; the helpers that can do so
// answer true when unit i is gone.

#include <algorithm>
#include <cstdint>
#include <numbers>

#include "engine/values.h"
#include "game/board.h"
#include "game/form.h"
#include "game/world_lists.h"

void StepEnemy(Tvform& f, int i);

// Skeleton pieces; the smallest are inline, as every kind's step takes them.
// Removes a unit whose Health is not above 0, quietly; true when it was removed.
inline bool EnemyDied(Tvform& f, int i) {
  TWorld& w = *f.World;
  if (w.Units[i].Health > 0) return false;
  RemoveUnit(w, i);
  return true;
}
// Hurt-flash timer: down by 0.5 per step, not below 0.
inline void CountDownHurtFlash(Tvform& f, int i) {
  TUnitBody& body = f.World->Bodies[i];
  body.Invulnerability = std::max(body.Invulnerability - 0.5f, 0.0f);
}
inline void ApplyGravity(Tvform& f, int i) {
  TWorld& w = *f.World;
  TUnit& u = w.Units[i];
  u.Vel.y = static_cast<float>(u.Vel.y - static_cast<double>(f.GravityStep) * w.Params().Gravity);
}
void FaceMotion(Tvform& f, int i);
// x, then z, then y, with the step-up probe; patrol reverses the phase on a blocked axis.
void MoveEnemy(Tvform& f, int i, bool patrol);
// Contact with the player: hurts it, or during a boost destroys unit i (answers true).
bool TouchHero(Tvform& f, int i);
void AdvancePatrol(Tvform& f, int i);
// Walk phase 0..20 of the walker and the bombs, from the horizontal speed.
void AdvanceWalkPhase(Tvform& f, int i);

// The heading from the unit toward target t for aiming: off the axes atan2(dx, dz).
inline double AimAngle(const Tvform& f, int i, int t) {
  const TWorld& w = *f.World;
  const TVec3& unit = w.Units[i].Pos;
  const TVec3& target = w.Units[t].Pos;
  return 2 * std::numbers::pi - HeadingBetween(target.x, target.z, unit.x, unit.z);
}

void StepKolBomb(Tvform& f, int i);
void StepShooter(Tvform& f, int i);
void StepRobot(Tvform& f, int i);
void StepTurret(Tvform& f, int i);
void StepBoss(Tvform& f, int i);
void FireTwinLasers(Tvform& f, int i, int t, int32_t laserKind, const TColor4& color, int32_t life);
