#include <algorithm>
#include <cmath>

#include "engine/delphi_math.h"
#include "game/board.h"
#include "game/effects.h"
#include "game/enemies.h"
#include "game/form.h"
#include "game/random.h"

namespace {

// One row per shooter kind 8..11: wake-up, aim and shot.
struct TShooter {
  int32_t kind;
  int32_t idleMax; // idle states are 0 and 2..idleMax; 1 is active
  float wake, giveUp;
  int32_t shotKind;
  double speed;
  double muzzle, spread; // shot height: y + muzzle + spread x R + 0.03
  double aimDrop;        // the shot aims at player y - aimDrop
  int32_t life;
  TColor4 color;
  float size;
  float reload, reloadStep;
};

// clang-format off
constexpr TShooter kShooters[] = {
  {8,  5, 5, 6,   TEffectKind::CactusShot,    0.12, 0, 0.3, 0, 70, {0.2, 0.5, 0.3, 1}, 0.16, 45, 1},
  {9,  5, 5, 6,   TEffectKind::BigCactusShot, 0.18, 0, 0.3, 0, 70, {1, 0.6, 0.3, 1},   0.25, 45, 2},
  {10, 0, 3, 3.5, TEffectKind::SnowmanShot,   0.12, 1, 0.1, 1, 30, {0.9, 0.9, 1, 0.03}, 0.16, 5, 1},
  {11, 0, 3, 3.5, TEffectKind::Ring,          0.18, 1, 0.3, 1, 40, {1, 0.6, 0.3, 1},   0.25, 5,  1},
};
// clang-format on

// The row of the unit's kind; a kind outside 8..11 takes the row of its behaviour.
const TShooter& ShooterOf(const TUnit& u) {
  int32_t kind = u.Kind >= 8 && u.Kind <= 11 ? u.Kind : u.Behaviour;
  return kShooters[std::clamp(kind, 8, 11) - 8];
}

void FireShot(TWorld& w, const TUnit& u, const TUnit& player, const TShooter& s) {
  const double h = u.Heading;
  const double dx = static_cast<double>(u.Pos.x) - player.Pos.x;
  const double dz = static_cast<double>(u.Pos.z) - player.Pos.z;
  const double across = std::sqrt(dx * dx + dz * dz);
  // Straight above or below the player the shot gets no vertical speed.
  const double rise = static_cast<double>(player.Pos.y) - u.Pos.y - s.aimDrop;
  const float vy = across > 0 ? static_cast<float>(rise * s.speed / across) : 0.0f;
  const float y = static_cast<float>(u.Pos.y + s.muzzle + s.spread * Random() + 0.03);
  TVec3 pos{static_cast<float>(u.Pos.x + 0.1 * std::sin(h)), y,
            static_cast<float>(u.Pos.z + 0.1 * std::cos(h))};
  TVec3 vel{static_cast<float>(s.speed * std::sin(h)), vy,
            static_cast<float>(s.speed * std::cos(h))};
  AddEffect(w.Effects, s.shotKind, pos, {0, 0, -0.0009f}, vel, s.life, 0, s.color, s.size, 0);
}

// Turning, reloading and firing, while the player is on the shooter's height band.
void Aim(Tvform& f, int i, const TShooter& s) {
  TWorld& w = *f.World;
  TUnit& u = w.Units[i];
  const TUnit& player = w.Units[f.PlayerUnit];
  if (Trunc(u.Pos.y / 3.0) != Trunc(player.Pos.y / 3.0)) return;
  u.Heading = static_cast<float>(TurnToward(u.Heading, AimAngle(f, i, f.PlayerUnit), 0.05));
  u.Anim = std::max(0.0f, u.Anim - s.reloadStep);
  if (u.Anim > 0) return;
  u.Anim = s.reload;
  FireShot(w, u, player, s);
}

} // namespace

void StepShooter(Tvform& f, int i) {
  if (EnemyDied(f, i)) return;
  CountDownHurtFlash(f, i);
  TWorld& w = *f.World;
  TUnit& u = w.Units[i];
  const TShooter& s = ShooterOf(u);
  const float d = Distance(u.Pos, w.Units[f.PlayerUnit].Pos);
  const bool idle = u.AiState == 0 || (u.AiState >= 2 && u.AiState <= s.idleMax);
  if (idle) {
    if (d < s.wake) u.AiState = 1;
  } else if (u.AiState == 1) {
    if (d > s.giveUp) u.AiState = 0;
    Aim(f, i, s);
  }
  ApplyGravity(f, i);
  u.Vel.x = 0;
  u.Vel.z = 0;
  MoveEnemy(f, i, false);
  TouchHero(f, i);
}
