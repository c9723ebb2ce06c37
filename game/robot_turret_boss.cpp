/*
 * Steps three kinds of enemy, one unit per call: a robot that closes in on the player and shoots,
 * a turret that shoots without driving itself, and a boss that puffs smoke and burns once beaten.
 * Each step halves the unit's horizontal velocity, applies gravity and ends in MoveEnemy. The
 * unit's Anim counter is the shared clock: it runs round below 360, and the shots and puffs come
 * in the steps where it falls inside a window. A window's width is therefore tied to the amount
 * its unit adds per step.
 */
#include <cmath>
#include <numbers>

#include "engine/delphi_math.h"
#include "game/board.h"
#include "game/effects.h"
#include "game/enemies.h"
#include "game/form.h"
#include "game/random.h"
#include "game/sound.h"

namespace {

bool InWindow(float anim, int32_t from, int32_t to) {
  int32_t a = Trunc(anim);
  return a >= from && a <= to;
}

void Turn(Tvform& f, int i, int t, double step) {
  TUnit& u = f.World->Units[i];
  u.Heading = static_cast<float>(TurnToward(u.Heading, AimAngle(f, i, t), step));
}

void Slow(TUnit& u) {
  u.Vel.x *= 0.5f;
  u.Vel.z *= 0.5f;
}

// Subtracting 360 instead of resetting to 0 keeps the remainder, so the rhythm doesn't drift: 355
// plus 10 becomes 5. One subtraction is enough while step is at most 360.
void AdvanceCycle(TUnit& u, float step) {
  u.Anim += step;
  if (u.Anim >= 360) u.Anim -= 360;
}

// Slot numbers start at 1, so 0 is free to mean that there is no unit of kind 14.
int FirstBoss(const TWorld& w) {
  for (int j = 1; j <= w.UnitCount && j < kUnitSlots; ++j)
    if (w.Units[j].Kind == 14) return j;
  return 0;
}

void BurnSmoke(TWorld& w, const TUnit& u) {
  for (int n = 0; n < 3; ++n) {
    TVec3 pos;
    pos.x = static_cast<float>(u.Pos.x + 0.05 * Random() - 0.025);
    pos.y = static_cast<float>(u.Pos.y + 3.3 * Random());
    pos.z = static_cast<float>(u.Pos.z + 0.05 * Random() - 0.025);
    TColor4 color;
    color.r = static_cast<float>(0.7 + 0.3 * Random());
    color.g = static_cast<float>(0.3 + 0.3 * Random());
    color.b = static_cast<float>(0.3 * Random());
    color.a = 1;
    AddEffect(w.Effects, TEffectKind::Ring, pos, {0, 0, 0.04f}, {0, 0.0025f, 0}, 240, 0, color,
              static_cast<float>(1.2 * u.Radius), 0);
  }
}

struct TPuff {
  int32_t from, to;
  double lift;
  TColor4 color;
  double size; // times Radius
};

// Each window spans four whole values and the boss's cycle moves by 4, so each entry fires in one
// step per round of 90 steps. A wider window would repeat its ten rings.
constexpr TPuff kPuffs[] = {{44, 47, 1.6, {0.2f, 0.2f, 0.2f, 1}, 1.8},
                            {144, 147, 2.1, {0.2f, 0.4f, 0.9f, 1}, 1.5},
                            {244, 247, 2.6, {0.2f, 0.4f, 0.9f, 1}, 1.2}};

void Puff(TWorld& w, const TUnit& u, const TPuff& p) {
  for (int n = 0; n < 10; ++n) {
    TVec3 pos;
    pos.x = static_cast<float>(u.Pos.x + 0.05 * Random() - 0.025);
    pos.y = static_cast<float>(u.Pos.y + p.lift - 0.25 * Random());
    pos.z = static_cast<float>(u.Pos.z + 0.05 * Random() - 0.025);
    AddEffect(w.Effects, TEffectKind::Ring, pos, {0, 0, -0.001f}, {0, 0.0025f, 0}, 240, 0, p.color,
              static_cast<float>(p.size * u.Radius), 0);
  }
}

} // namespace

void FireTwinLasers(Tvform& f, int i, int t, int32_t laserKind, const TColor4& color,
                    int32_t life) {
  TWorld& w = *f.World;
  PlaySound(f, "Laser");
  const TUnit& u = w.Units[i];
  const TVec3& target = w.Units[t].Pos;
  const double h = u.Heading;
  const double dx = static_cast<double>(u.Pos.x) - target.x;
  const double dz = static_cast<double>(u.Pos.z) - target.z;
  const double across = std::sqrt(dx * dx + dz * dz);
  // Straight above or below the target the lasers get no vertical speed.
  const double rise = static_cast<double>(target.y) - u.Pos.y - 0.4;
  // At horizontal speed 0.19 the gap takes across / 0.19 to cross, and vy covers rise in that
  // time: across 3.8 and rise 1 give 20 and 0.05. The lasers start about 0.6 up, so the 0.4 taken
  // off rise aims them about 0.2 above the target's Pos.y.
  const float vy = across > 0 ? static_cast<float>(rise * 0.19 / across) : 0.0f;
  // The horizontal direction is the unit's heading, not the line to the target, so a unit that is
  // still turning shoots wide.
  const TVec3 vel{static_cast<float>(0.19 * std::sin(h)), vy,
                  static_cast<float>(0.19 * std::cos(h))};
  for (double side : {h + std::numbers::pi / 2, h - std::numbers::pi / 2}) {
    TVec3 pos{static_cast<float>(u.Pos.x + 0.3 * std::sin(side)),
              static_cast<float>(u.Pos.y + 0.6 + 0.03 * Random()),
              static_cast<float>(u.Pos.z + 0.3 * std::cos(side))};
    AddEffect(w.Effects, laserKind, pos, {0, 0, -0.0009f}, vel, life, 0, color, 0.25f, 0);
  }
}

void StepRobot(Tvform& f, int i) {
  if (EnemyDied(f, i)) return;
  CountDownHurtFlash(f, i);
  TWorld& w = *f.World;
  TUnit& u = w.Units[i];
  const int p = f.PlayerUnit;
  const float d = Distance(u.Pos, w.Units[p].Pos);
  // The distances to enter and leave a state differ, so a player at the edge doesn't make it
  // flicker: the chase starts below 8 and ends above 10, shooting starts below 4 and ends above 5.
  switch (u.AiState) {
  case 0:
    if (d < 8) u.AiState = 1;
    break;
  case 1: {
    Turn(f, i, p, 0.03);
    if (d < 4) u.AiState = 2;
    if (d > 10) u.AiState = 0;
    const double h = u.Heading;
    // Slow halves this sum later in the same step, so these two alone bring the speed towards
    // Accel: from rest it goes to 1/2, then 3/4 of it.
    u.Vel.x = static_cast<float>(u.Vel.x + std::sin(h) * u.Accel);
    u.Vel.z = static_cast<float>(u.Vel.z + std::cos(h) * u.Accel);
    break;
  }
  case 2:
    if (d > 5) u.AiState = 1;
    Turn(f, i, p, 0.04);
    // Anim moves by 10 a step, so this window of ten values gives one pair of lasers per round of
    // 36 steps. A step that has just gone back to state 1 can still fire.
    if (InWindow(u.Anim, 20, 29))
      FireTwinLasers(f, i, p, TEffectKind::RobotLaser, {1, 0.6f, 0.3f, 1}, 70);
    break;
  default:
    break;
  }
  Slow(u);
  ApplyGravity(f, i);
  AdvanceCycle(u, 10);
  MoveEnemy(f, i, false);
}

void StepTurret(Tvform& f, int i) {
  if (EnemyDied(f, i)) return;
  TWorld& w = *f.World;
  w.Bodies[i].Invulnerability = 0;
  TUnit& u = w.Units[i];
  const int p = f.PlayerUnit;
  // During the finale the turret aims at the boss instead of the player and leaves AiState alone;
  // with no boss it holds its fire.
  if (w.FinaleCountdown > 0) {
    if (int boss = FirstBoss(w)) {
      Turn(f, i, boss, 0.05);
      // At 5 per step this window is hit twice per round of 72 steps, while the narrower one used
      // against the player is hit once.
      if (InWindow(u.Anim, 20, 29))
        FireTwinLasers(f, i, boss, TEffectKind::TurretLaser, {1, 0.8f, 0.2f, 1}, 150);
    }
  } else {
    const float d = Distance(u.Pos, w.Units[p].Pos);
    if (u.AiState == 0) {
      if (d < 13) u.AiState = 1;
    } else if (u.AiState == 1) {
      if (d > 14) u.AiState = 0;
      Turn(f, i, p, 0.04);
      if (InWindow(u.Anim, 20, 24))
        FireTwinLasers(f, i, p, TEffectKind::TurretLaser, {0.2f, 1, 0.2f, 1}, 150);
    }
  }
  Slow(u);
  ApplyGravity(f, i);
  AdvanceCycle(u, 5);
  MoveEnemy(f, i, false);
}

void StepBoss(Tvform& f, int i) {
  TWorld& w = *f.World;
  w.Bodies[i].Invulnerability = 0;
  TUnit& u = w.Units[i];
  Slow(u);
  ApplyGravity(f, i);
  // Once beaten, the boss's Anim stands still and the timed puffs give way to smoke in every step.
  if (w.BossBeaten) {
    if (Random(5) == 1) PlaySound(f, "Exp");
    BurnSmoke(w, u);
  } else {
    AdvanceCycle(u, 4);
    for (const TPuff& p : kPuffs)
      if (InWindow(u.Anim, p.from, p.to)) Puff(w, u, p);
  }
  MoveEnemy(f, i, false);
}
