/*
 * Moves the level's day colour toward SkyColor a little each step and switches the flares by the
 * brightness that results. In world 7 the storm also picks new SkyColor values, which the next
 * step's easing then heads for, and sets the gravity to match the phase.
 */
#include <algorithm>

#include "game/effects.h"
#include "game/form.h"
#include "game/game_step.h"
#include "game/levels.h"
#include "game/random.h"
#include "game/world_lists.h"

namespace {

constexpr float kLightGravityStep = 0.018f;
constexpr float kHeavyGravityStep = 0.066f;

// Lowers what is above the target, then raises what is now below it (alpha stays).
void EaseDayColor(TColor4& day, const TColor4& target, double step) {
  // There is no clamp at the target. A channel 0.005 above it with a step of 0.01 drops to 0.005
  // below, then rises back, so it settles within one step of the target.
  float* c[3] = {&day.r, &day.g, &day.b};
  const float t[3] = {target.r, target.g, target.b};
  for (int i = 0; i < 3; ++i)
    if (*c[i] > t[i]) *c[i] = static_cast<float>(*c[i] - step);
  for (int i = 0; i < 3; ++i)
    if (*c[i] < t[i]) *c[i] = static_cast<float>(*c[i] + step);
}

// A colour can be dark by its sum or by one weak channel: 0.69 in all three sums to 2.07, yet is
// dark when least is 0.8 and not when it is 0.6. Flares are built only from an empty list, so
// lasting darkness does not rebuild them.
void UpdateLighting(Tvform& f, float least) {
  TWorld& w = *f.World;
  const TColor4& d = w.Params().DayColor;
  const bool dark = double(d.r) + d.g + d.b < 1.6 || d.r < least || d.g < least || d.b < least;
  if (!dark)
    w.Flares.Count = 0;
  else if (w.Flares.Count == 0)
    BuildFlares(f);
}

void StormAndFinale(Tvform& f) {
  TWorld& w = *f.World;
  TColor4& day = w.Params().DayColor;
  w.FinaleCountdown = std::max(0, w.FinaleCountdown - 1);
  // The phase follows the eased blue, not SkyColor, so a new sky colour changes gravity only once
  // blue has crossed 0.2.
  if (day.b < 0.2) {
    f.GravityStep = kHeavyGravityStep;
    if (Random(100) == 1) w.SkyColor = {0.69f, 0.69f, 0.69f, 1};
  } else {
    f.GravityStep = kLightGravityStep;
    if (Random(700) == 1) w.SkyColor = {1, 0, 0, 1};
  }
  // Sets both colours, so no easing is left to do, and comes after the phase choice to override
  // it.
  if (w.FinaleCountdown > 0) day = w.SkyColor = {0.5f, 1, 0.5f, 1};
  if (w.FinaleCountdown == 1) {
    f.GravityStep = kHeavyGravityStep;
    day = w.SkyColor = {1, 0, 0, 1};
  }
}

// Kol bombs drop in now and then, each in a puff of particles.
void Arrivals(Tvform& f) {
  TWorld& w = *f.World;
  for (const auto& cell : kArrivalCells) {
    // Ten cells at one chance in 950 give about one arrival every 95 steps.
    if (Random(950) != 1) continue;
    if (!SpawnUnit(w, Random(2) + 4, {cell[0], cell[1]}, 0)) continue;
    // Relies on the unit just spawned being the last one in the list.
    const TVec3 at = w.Units[w.UnitCount].Pos;
    for (int k = 0; k < 25; ++k) {
      const double dx = 0.2 * Random() - 0.1, dy = 0.075 * Random() + 0.075,
                   dz = 0.2 * Random() - 0.1;
      const int32_t kind = Random(2) + 1;
      const TVec3 pos{static_cast<float>(at.x + dx / 4), static_cast<float>(at.y + dy / 2),
                      static_cast<float>(at.z + dz / 4)};
      const TVec3 vel{static_cast<float>(dx / 12.5), static_cast<float>(dy / 12.5),
                      static_cast<float>(dz / 12.5)};
      AddEffect(w.Effects, kind, pos, {0, 0, -0.007f}, vel, 89, 0, {0.3f, 0.5f, 0.8f, 1},
                static_cast<float>(0.2 * Random() + 0.5), 0);
    }
  }
}

} // namespace

void UpdateLevelSky(Tvform& f) {
  TWorld& w = *f.World;
  if (w.Params().WorldNumber == 7) {
    EaseDayColor(w.Params().DayColor, w.SkyColor, 0.01);
    StormAndFinale(f);
    UpdateLighting(f, 0.8f);
    if (w.Level == kLastLevel) Arrivals(f);
  } else {
    EaseDayColor(w.Params().DayColor, w.SkyColor, 0.001);
    UpdateLighting(f, 0.6f);
  }
}
