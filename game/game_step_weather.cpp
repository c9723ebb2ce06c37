/*
 * Adds rain and snow each step in a square around the hero, starting 4.1 above it, so the weather
 * follows the hero instead of filling the level.
 */
#include "game/effects.h"
#include "game/form.h"
#include "game/game_step.h"
#include "game/random.h"
#include "game/world_lists.h"

void AddRainAndSnow(Tvform& f) {
  TWorld& w = *f.World;
  const TVec3 p = w.Units[kPlayerUnit].Pos;
  if (w.Params().Rain == 1)
    for (int k = 0; k < 9; ++k) {
      // The random values go into locals first because C++ leaves the evaluation order of function
      // arguments open; this keeps the sequence of draws fixed.
      const float speed = static_cast<float>(-0.3 - 0.2 * Random());
      const float size = static_cast<float>(0.2 * Random() + 0.2);
      const float x = static_cast<float>(p.x + 10 * Random() - 5);
      const float z = static_cast<float>(p.z + 10 * Random() - 5);
      AddEffect(w.Effects, TEffectKind::Rain, {x, static_cast<float>(p.y + 4.1), z}, {0, 0, 0},
                {0, speed, 0}, 10, 0.1f, {0.2f, 0.5f, 0.7f, 1}, size, 1);
    }
  if (w.Params().Snow == 1)
    for (int k = 0; k < 12; ++k) {
      const float speed = static_cast<float>(-0.09 - 0.03 * Random());
      const float size = static_cast<float>(0.01 * Random() + 0.01);
      const float picture = static_cast<float>(Random(3) + 1);
      // Spreads 7.5 to either side of the hero, against 5 for rain.
      const float x = static_cast<float>(p.x + 15 * Random() - 7.5);
      const float z = static_cast<float>(p.z + 15 * Random() - 7.5);
      AddEffect(w.Effects, TEffectKind::Snow, {x, static_cast<float>(p.y + 4.1), z}, {0, 0, 0},
                {0, speed, 0}, 10, 0.1f, {1, 1, 1, 1}, size, picture);
    }
}
