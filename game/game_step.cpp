/*
 * Runs one playing step on the shared world: sky, level clock, rules, camera, then weather. A
 * pause or an open menu skips the whole step, so the clock and the fade stand still too. The
 * camera and the weather follow the rules because both read the hero's position as the rules leave
 * it.
 */
#include "game/game_step.h"

#include <algorithm>
#include <cmath>

#include "game/balls.h"
#include "game/creature.h"
#include "game/damage.h"
#include "game/effects.h"
#include "game/fade.h"
#include "game/form.h"
#include "game/hero.h"
#include "game/level_exit.h"
#include "game/random.h"
#include "game/record_ranges.h"
#include "game/sound.h"
#include "game/world_lists.h"

namespace {

void CountDown(Tvform& f) {
  TWorld& w = *f.World;
  TUnitBody& body = w.Bodies[kPlayerUnit];
  // The clock stands still inside the teleport, and so does its warning.
  const bool ticking = w.ExitReached == 0;
  if (ticking) body.TimeLeft = SaturatingAdd(body.TimeLeft, -1);
  // Sounds at 400, 360 and so on down to 0.
  if (ticking && body.TimeLeft >= 0 && body.TimeLeft <= 400 && body.TimeLeft % 40 == 0)
    PlaySound(f, "Ding");
  if (body.TimeLeft <= 0) {
    // Left above 0, this would let UpdateGameStep set Alive back to 1.
    body.Invulnerability = 0;
    KillHero(f, false);
  }
}

// UpdateFade stands last because a finished fade can load the next level or respawn the hero, and
// the other rules must be done with the old state by then.
void RunRules(Tvform& f) {
  UpdateHeroInput(f);
  UpdateUnits(f);
  UpdateBalls(f);
  UpdateSharks(f);
  UpdateScales(f);
  UpdateTeleport(f);
  CollectBonuses(f);
  UpdateParticleList(f);
  UpdateFade(f);
}

void ChaseCamera(Tvform& f) {
  TWorld& w = *f.World;
  const TVec3& p = w.Units[kPlayerUnit].Pos;
  const double yaw = w.CameraRot.y;
  // The height is taken from 0 when the hero is below it, so the camera does not follow a fall.
  w.CameraTarget = TKVOGL::Vector4d(p.x - 2.5 * std::sin(yaw), std::max(p.y, 0.0f) + 4.0,
                                    p.z - 2.5 * std::cos(yaw), 1);
  w.CameraRotTarget = TKVOGL::Vector4d(-1.0995574287564276, 3.6651914291880923, 0, 1);
  const TVec4d& t = w.CameraTarget;
  const TVec4d& rt = w.CameraRotTarget;
  TVec4d& c = w.CameraPos;
  TVec4d& r = w.CameraRot;
  c = {Lerp(c.x, t.x, 0.3), Lerp(c.y, t.y, 0.2), Lerp(c.z, t.z, 0.3), 1};
  r = {Lerp(r.x, rt.x, 0.7), Lerp(r.y, rt.y, 0.5), Lerp(r.z, rt.z, 0.7), 1};
  // Added after the easing, up to 0.25 either way, so the next step eases from the shaken
  // position.
  if (f.CameraShake) {
    c.x += 0.5 * Random() - 0.25;
    c.y += 0.5 * Random() - 0.25;
    c.z += 0.5 * Random() - 0.25;
  }
}

} // namespace

void UpdateGameStep(Tvform& f) {
  TWorld& w = *f.World;
  if (f.Paused || f.InGameMenu) return;
  TUnit& hero = w.Units[kPlayerUnit];
  if (w.FadeSpeed >= 0 && w.Bodies[kPlayerUnit].Invulnerability > 0) hero.Alive = 1;
  w.BulgePhase = std::min(w.BulgePhase + 0.7f, 30.0f);
  // Copied before UpdateLevelSky, so a gravity change made there reaches both lists a step later.
  w.Effects.Gravity = f.GravityStep;
  w.Flares.Gravity = f.GravityStep;
  UpdateLevelSky(f);
  CountDown(f);
  if (w.Params().HasWater == 1 && f.Services.UpdateWaterDrift) f.Services.UpdateWaterDrift();
  RunRules(f);
  ChaseCamera(f);
  AddRainAndSnow(f);
}

void UpdateParticleList(Tvform& f) {
  UpdateEffects(f, f.World->Effects);
}
