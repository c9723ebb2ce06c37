/*
 * Steps one enemy that waits until the player comes near, gives chase and destroys itself on
 * contact. StepKolBomb settles death and the hurt flash first, then lets AiState choose between
 * waking, steering and blowing up, and calls the shared heading, gravity, walk and movement steps
 * once the velocity is set.
 */
#include <algorithm>
#include <cmath>

#include "engine/delphi_math.h"
#include "game/board.h"
#include "game/destroy.h"
#include "game/effects.h"
#include "game/enemies.h"
#include "game/form.h"
#include "game/random.h"

namespace {

bool Asleep(int32_t state) {
  return state == 0 || (state >= 2 && state <= 10);
}

// Whole quarter-units of board height, truncated toward zero.
int32_t Terrace(const TWorld& w, const TVec3& p) {
  // Heights 0.30 and 0.45 both give 1, while 0.55 gives 2.
  return Trunc(4.0 * BoardHeightAt(w, p));
}

float Clamp(float v, float limit) {
  return std::min(std::max(v, -limit), limit);
}

void AddFlames(TWorld& w, const TUnit& u) {
  const double speed =
      std::sqrt(static_cast<double>(u.Vel.x) * u.Vel.x + static_cast<double>(u.Vel.z) * u.Vel.z);
  for (int n = 0; n < 5; ++n) {
    float x = static_cast<float>(u.Pos.x + 0.2 * Random() - 0.1);
    float z = static_cast<float>(u.Pos.z + 0.2 * Random() - 0.1);
    const float y = static_cast<float>(u.Pos.y + 0.15);
    TVec3 vel{static_cast<float>(0.95 * u.Vel.x), static_cast<float>(0.1 * speed + 0.025),
              static_cast<float>(0.95 * u.Vel.z)};
    AddEffect(w.Effects, TEffectKind::Glow, {x, y, z}, {0, 0, -0.0009f}, vel, 70, 0,
              {1, 0.4f, 0.01f, 1}, 0.11f, 0);
  }
}

} // namespace

void StepKolBomb(Tvform& f, int i) {
  if (EnemyDied(f, i)) return;
  CountDownHurtFlash(f, i);
  TWorld& w = *f.World;
  TUnit& u = w.Units[i];
  const TUnit& player = w.Units[f.PlayerUnit];
  const float d = Distance(u.Pos, player.Pos);
  // Kind 4 reaches 1.5 of its radii beyond the player's own radius, Kind 5 three.
  const float reach = u.Radius * 1.5f * (u.Kind - 3) + player.Radius;

  if (Asleep(u.AiState)) {
    // Waking below 6 but dozing off only beyond 16 keeps the state from flickering around one
    // distance.
    if (d < 6) u.AiState = 1;
  } else if (u.AiState == 1) {
    if (d <= reach) {
      DestroyUnit(f, i);
      // Returning here keeps the destroyed unit out of the flames and movement below.
      return;
    }
    if (d > 16) u.AiState = 0;
    if (Terrace(w, u.Pos) == Terrace(w, player.Pos)) {
      double theta = HeadingBetween(u.Pos.x, u.Pos.z, player.Pos.x, player.Pos.z);
      u.Vel.x = Clamp(static_cast<float>(u.Vel.x + std::sin(theta) * u.Accel), u.TopSpeed);
      u.Vel.z = Clamp(static_cast<float>(u.Vel.z - std::cos(theta) * u.Accel), u.TopSpeed);
    } else {
      // On another terrace it coasts towards a halt, losing 8 percent of its speed per step.
      u.Vel.x = static_cast<float>(0.92 * u.Vel.x);
      u.Vel.z = static_cast<float>(0.92 * u.Vel.z);
    }
  }

  if (u.Kind == 5 && d < 9) AddFlames(w, u);
  FaceMotion(f, i);
  ApplyGravity(f, i);
  AdvanceWalkPhase(f, i);
  MoveEnemy(f, i, false);
}
