/*
 * Runs one game step of the thrown balls. Spawners near the hero get their chance to throw first,
 * then each ball in the world's list ages, moves, falls and bounces. Balls live in slots counted
 * from 1, and everything is kept in the world that the form points to. Chances and directions come
 * from the shared random generator, so the order of the draws is part of the result.
 */
#include "game/balls.h"

#include <algorithm>

#include "game/board.h"
#include "game/effects.h"
#include "game/form.h"
#include "game/random.h"
#include "game/world_lists.h"

namespace {

double R() {
  return Random();
}

// A spawner throws a ball of a random kind and puffs.
void Throw(TWorld& w, const TCell& cell) {
  TVec3 vel{static_cast<float>(0.09 * R() - 0.045), static_cast<float>(0.15 + 0.07 * R()),
            static_cast<float>(0.09 * R() - 0.045)};
  float h = BoardHeightAt(w, {static_cast<float>(cell.X), 0, static_cast<float>(cell.Z)});
  const double cx = cell.X + 0.5, cz = cell.Z + 0.5;
  TVec3 pos{static_cast<float>(cx), static_cast<float>(h + 0.5), static_cast<float>(cz)};
  AddBall(w, Random(7) + 1, pos, vel, 15.0f);
  for (int i = 0; i < 15; ++i) {
    // One random vector gives both the start offset and the velocity, so each puff drifts away
    // from the middle in the direction it starts in.
    TVec3 d{static_cast<float>(0.2 * R() - 0.1), static_cast<float>(0.075 + 0.075 * R()),
            static_cast<float>(0.2 * R() - 0.1)};
    int32_t kind = Random(2) + 1;
    TVec3 at{static_cast<float>(cx + d.x / 8.0), static_cast<float>(h + 1 + d.y / 2.0),
             static_cast<float>(cz + d.z / 8.0)};
    TVec3 v{static_cast<float>(d.x / 35.5), static_cast<float>(d.y / 35.5),
            static_cast<float>(d.z / 35.5)};
    TColor4 color{1, 1, 1, static_cast<float>(0.5 + 0.5 * R())};
    float size = static_cast<float>(0.3 + 0.1 * R());
    AddEffect(w.Effects, kind, at, {0, 0, -0.007f}, v, 43, 0, color, size, 0);
  }
}

void ThrowBalls(TWorld& w, const TUnit& hero) {
  for (const TCell& cell : w.BallSpawners) {
    // Taking the hero's own height leaves only the horizontal distance to count.
    TVec3 centre{static_cast<float>(cell.X + 0.5), hero.Pos.y, static_cast<float>(cell.Z + 0.5)};
    if (!(Distance(centre, hero.Pos) < kSpawnerReach)) continue;
    // A throw has a 1 in 100 chance each step. With no balls left a second draw adds 1 in 10,
    // about 10.9% in all (0.01 + 0.99 * 0.1).
    if (Random(100) == 1 || (w.BallCount == 0 && Random(10) == 1)) Throw(w, cell);
  }
}

// One step of ball b; a removed ball's step ends at once.
void StepBall(Tvform& f, int32_t b) {
  TWorld& w = *f.World;
  const TUnit& hero = w.Units[f.PlayerUnit];
  TBall& ball = w.Balls[b];
  ball.Life = static_cast<float>(ball.Life - 0.025);
  if (ball.Life <= 0) {
    // Life stays at or below zero from here on, so the ball shrinks every step while still moving;
    // from scale 0.4 that takes about 20 steps.
    ball.Scale = static_cast<float>(ball.Scale - 0.02);
    if (ball.Scale <= 0) {
      RemoveBall(w, b);
      return;
    }
  }
  const bool frozen = w.BallFreezeTime > 0;
  if (!frozen) {
    ball.Pos.x += ball.Vel.x;
    ball.Pos.z += ball.Vel.z;
  }
  ball.Pos.y += ball.Vel.y;
  ball.Vel.y = static_cast<float>(ball.Vel.y - double(f.GravityStep) * w.Params().Gravity);
  if (ball.Pos.y < -8) {
    RemoveBall(w, b);
    return;
  }
  const float oldGround = ball.Ground;
  ball.Ground = BoardHeightAt(w, ball.Pos);
  if (frozen) {
    // A frozen ball may still fall but not rise, and it rests on the ground instead of bouncing.
    ball.Vel.y = std::min(ball.Vel.y, 0.0f);
    if (ball.Ground >= ball.Pos.y) ball.Pos.y = ball.Ground;
  }
  // A landing ignores the falling speed: the ball gets a new upward speed between 0.05 and 0.25.
  if (ball.Ground >= ball.Pos.y) ball.Vel.y = frozen ? 0 : static_cast<float>(0.05 + 0.2 * R());
  // BoardHeightAt gives 0 where a piece has no surface. Comparing with the last ground makes the
  // turn happen on the step that crosses the edge, not again on each step beyond it.
  const bool leftGround = oldGround != 0 && ball.Ground == 0;
  if (leftGround || Distance(ball.Pos, hero.Pos) < 0.4 * ball.Scale + hero.Radius) {
    switch (Random(3)) {
    case 0:
      ball.Vel.x = -ball.Vel.x;
      ball.Vel.z = -ball.Vel.z;
      break;
    case 1:
      ball.Vel.x = -ball.Vel.x;
      break;
    default:
      ball.Vel.z = -ball.Vel.z;
      break;
    }
  }
}

} // namespace

void UpdateBalls(Tvform& f) {
  TWorld& w = *f.World;
  ThrowBalls(w, w.Units[f.PlayerUnit]);
  // The bound is read again on each pass, so it follows any change StepBall makes to BallCount.
  for (int32_t b = 1; b <= std::min(w.BallCount, kMaxBalls); ++b) StepBall(f, b);
}
