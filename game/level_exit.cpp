/*
 * Pays out bonuses and carries the hero from the exit scales through the teleport to the end of
 * the level. UpdateScales weighs the tail and, once the needle opens, lifts TeleportCounter from 0
 * to 1; UpdateTeleport then counts it on to 40 by itself. Standing on the teleport's spot first
 * sets ExitReached with a white flash, and later steps cash the tail and then set LevelFinished.
 * The scales and the teleport effects each follow their own looping cycle counter kept in the
 * form.
 */
#include "game/level_exit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/delphi_math.h"
#include "game/creature.h"
#include "game/effect_step.h"
#include "game/effects.h"
#include "game/fade.h"
#include "game/form.h"
#include "game/hero.h"
#include "game/levels.h"
#include "game/random.h"
#include "game/record_ranges.h"
#include "game/sound.h"
#include "game/world_lists.h"

namespace {

constexpr TColor4 kBlueSpark{0.4f, 0.7f, 1, 1};
constexpr TColor4 kGreenSpark{0.4f, 1, 0.4f, 1};
constexpr TColor4 kRedSpark{1, 0.6f, 0.5f, 1};

double R() {
  return Random();
}

// Same cell and the same half-unit height band as the device.
bool StandsOn(const TVec3& p, const TVec3& device) {
  return Trunc(p.x) == Trunc(device.x) && Trunc(2.0 * p.y) == Trunc(2.0 * device.y) &&
         Trunc(p.z) == Trunc(device.z);
}

TVec3 Above(const TVec3& p, double dy, double dz = 0) {
  return {p.x, static_cast<float>(p.y + dy), static_cast<float>(p.z + dz)};
}

// Applies a picked-up bonus to the creature and the world.
void ApplyBonus(Tvform& f, const TBonus& bonus) {
  TWorld& w = *f.World;
  TUnit& hero = w.Units[f.PlayerUnit];
  TUnitBody& body = w.Bodies[f.PlayerUnit];
  int32_t score = 0;
  switch (bonus.Kind) {
  case 1:
    // Capped at 45, so 40 becomes 45 and not 54; record_ranges.cpp refuses a larger TongueMax.
    hero.TongueMax = std::min(45, hero.TongueMax + 14);
    score = 250;
    break;
  case 2:
    body.TimeLeft = SaturatingAdd(body.TimeLeft, 1200);
    score = 200;
    break;
  case 3:
    body.Invulnerability = 120.0f;
    body.Shield = 1;
    score = 200;
    break;
  case 4:
    w.RespawnX = Trunc(bonus.Pos.x);
    w.RespawnZ = Trunc(bonus.Pos.z);
    break;
  case 5:
    body.Lives = SaturatingAdd(body.Lives, 1);
    score = 700;
    break;
  case 6:
    w.SkyColor = bonus.Color;
    break;
  case 7:
    w.Params().Rain = 1;
    break;
  case 8:
    w.Params().Rain = 0;
    break;
  case 9:
    w.Params().Snow = 1;
    break;
  case 10:
    w.Params().Snow = 0;
    break;
  }
  w.Score = SaturatingAdd(w.Score, score);
  // Kinds that leave score at 0, such as the checkpoint and the weather, are taken silently.
  if (score > 0) PlaySound(f, "Bon");
}

void ScalesEffects(Tvform& f, bool open) {
  TWorld& w = *f.World;
  const TVec3& s = w.Params().ScalesPos;
  const int32_t c = f.ScalesCycle;
  const TVec3 top = Above(s, 1.15 + 38 / 80.0, -0.4);
  // Ten small sparks climb from 1.15 to 1.6 above the scales, at steps 0, 4 and so on up to 36.
  if (c % 4 == 0 && c <= 36)
    AddSpark(w.Effects, Above(s, 1.15 + c / 80.0, -0.4), 35, kBlueSpark, 0.06f);
  if (c == 18 && open) {
    AddSpark(w.Effects, top, 80, kGreenSpark, 0.2f);
    PlaySound(f, "Dong");
  }
  if (c == 38) {
    AddSpark(w.Effects, top, 80, open ? kGreenSpark : kRedSpark, 0.2f);
    if (open) PlaySound(f, "Dong");
  }
  const double a = std::numbers::pi * c / 20;
  TVec3 ring{static_cast<float>(s.x + 0.35 * std::sin(a)), static_cast<float>(s.y + 0.1),
             static_cast<float>(s.z + 0.35 * std::cos(a))};
  AddEffect(w.Effects, TEffectKind::Glow, ring, {0, 0, -0.001f}, {0, 0, 0}, 20, 0,
            {0.4f, 0.9f, 0.5f, 1}, 0.02f, 1.0f);
}

void TeleportSparkle(TWorld& w, const TVec3& t) {
  double a = 2 * std::numbers::pi * R();
  double r = 0.15 + 0.15 * R();
  TVec3 at{static_cast<float>(t.x + r * std::sin(a)), static_cast<float>(t.y + 0.1),
           static_cast<float>(t.z + r * std::cos(a))};
  TColor4 color{static_cast<float>(R()), static_cast<float>(R()), static_cast<float>(R()), 1};
  AddEffect(w.Effects, TEffectKind::Sparkle, at, {0, 0, -0.002f}, {0, 0.02f, 0}, 60, 0, color,
            0.05f, 0);
}

// Inside the teleport: the body is cashed one segment at a time, then the level ends.
void CashSegments(Tvform& f) {
  TWorld& w = *f.World;
  // Set again on each step, which pulls the hero back to the spot while the tail is cashed.
  w.Units[f.PlayerUnit].Pos = w.Params().TeleportPos;
  if (w.Bodies[f.PlayerUnit].SegmentCount > 0) {
    // From 1 the timer runs 0.7, 0.4, 0.1, 0, so each further segment takes four steps; the floor
    // at 0 is what makes the exact comparison below work.
    w.ExitTimer = static_cast<float>(std::max(0.0, w.ExitTimer - 0.3));
    if (w.ExitTimer == 0) {
      RemoveFirstSegment(f);
      w.Score = SaturatingAdd(w.Score, 500);
      w.ExitTimer = 1.0f;
      PlaySound(f, "Bon");
    }
    return;
  }
  // The fade-out starts once, and again whenever none runs any more: the flash of a second entry
  // once the boss has fallen, or a loaded save's fade-in, took its place, and the creature would
  // stay in the teleport for good.
  if (w.ExitTimer < 2.0f || w.FadeSpeed >= 0) {
    StartFade(f, {0, 0, 0, 0.02f}, -0.02f);
    w.LevelFinished = 1;
  }
  // Held at 2, a value the segment countdown never sets, to mark the fade-out as started.
  w.ExitTimer = 2.0f;
}

void TeleportEffects(Tvform& f) {
  TWorld& w = *f.World;
  const TVec3& t = w.Params().TeleportPos;
  const int32_t c = f.TeleportCycle;
  if (c == 26 || c == 30 || c == 34)
    AddSpark(w.Effects, Above(t, 1.33 + c / 80.0), 35, kBlueSpark, 0.06f);
  if (c == 38)
    AddSpark(w.Effects, Above(t, 1.33 + 38 / 80.0), 80,
             w.TeleportCounter > 30 ? TColor4{0.5f, 1, 0.7f, 1} : kRedSpark, 0.2f);
}

// The 41-step cycles of the exit effects.
void AdvanceCycle(int32_t& c) {
  c += 1;
  if (c > 40) c = 0;
}

} // namespace

void CollectBonuses(Tvform& f) {
  TWorld& w = *f.World;
  const TUnit& hero = w.Units[f.PlayerUnit];
  for (int32_t b = 1; b <= std::min(w.BonusCount, kMaxBonuses); ++b) {
    TBonus& bonus = w.Bonuses[b];
    if (bonus.Kind < 1 || bonus.Kind > 10) continue;
    bonus.Frame += 1;
    if (bonus.Frame > 31) bonus.Frame = 0;
    if (!(Distance(hero.Pos, bonus.Pos) < 2 * bonus.Size + hero.Radius)) continue;
    const TBonus taken = bonus;
    RemoveEffectAt(w, taken.Pos);
    ApplyBonus(f, taken);
    RemoveBonus(w, b);
  }
}

void UpdateScales(Tvform& f) {
  TWorld& w = *f.World;
  const TVec3& s = w.Params().ScalesPos;
  const TVec3& p = w.Units[f.PlayerUnit].Pos;
  if (!NearPlayer(f, s) && w.GameState != TGameState::LevelEditor) return;
  TUnitBody& body = w.Bodies[f.PlayerUnit];
  if (StandsOn(p, s)) {
    const bool openBefore = w.ScalesNeedle >= kNeedleOpen;
    // A dead body below nothing still rests the needle on its scale.
    w.ScalesNeedle = std::max(0, std::min(3 * body.SegmentCount, w.ScalesNeedle + 6));
    if (w.ScalesNeedle >= kNeedleOpen) {
      // One above the threshold; a single step off the scales drops it to 31 and closes them.
      w.ScalesNeedle = 37;
      if (w.Level == kLastLevel) {
        body.SegmentCount = w.Hero >= 1 && w.Hero <= 7 ? HeroStartLength[w.Hero] : 0;
        ComputeSegmentScales(f);
        w.FinaleCountdown = 200;
      }
      // Only the first opening on a level finds the counter at 0, so the door sounds once and a
      // running count is not restarted.
      if (w.TeleportCounter == 0) PlaySound(f, "Door");
      w.TeleportCounter = std::max(w.TeleportCounter, 1);
      // AdvanceCycle turns this into 38, so the green spark and the sound of that step come at the
      // moment of opening.
      if (!openBefore) f.ScalesCycle = 37;
    }
  } else {
    w.ScalesNeedle = std::max(0, w.ScalesNeedle - 6);
  }
  AdvanceCycle(f.ScalesCycle);
  ScalesEffects(f, w.ScalesNeedle >= kNeedleOpen);
}

void UpdateTeleport(Tvform& f) {
  TWorld& w = *f.World;
  const TVec3& t = w.Params().TeleportPos;
  if (w.TeleportCounter >= 1) {
    w.TeleportCounter += 1;
    // From 1 it takes 39 steps to reach 40; after that it stays there, and about every second step
    // adds a sparkle.
    if (w.TeleportCounter > 40) {
      w.TeleportCounter = 40;
      if (Random(2) == 1) TeleportSparkle(w, t);
    }
  }
  if (StandsOn(w.Units[f.PlayerUnit].Pos, t)) {
    // ExitReached splits the entry: the step that arrives only flashes, and cashing begins on the
    // next.
    if (w.ExitReached == 0) {
      StartFade(f, {1, 1, 1, 1}, 0.1f);
      w.ExitReached = 1;
      PlaySound(f, "Finish");
    } else {
      CashSegments(f);
    }
  }
  // This comes after the counter and the exit, so distance stops only the effects here, whereas in
  // UpdateScales it stops the needle too.
  if (!NearPlayer(f, t) && w.GameState != TGameState::LevelEditor) return;
  AdvanceCycle(f.TeleportCycle);
  TeleportEffects(f);
}

void FinishFinalBoss(Tvform& f) {
  TWorld& w = *f.World;
  StartFade(f, {1, 1, 1, 0.001f}, -0.006f);
  f.CameraShake = 1;
  // With this back at 0, the next step on the teleport counts as a first entry again.
  w.ExitReached = 0;
  w.BossBeaten = 1;
  w.LevelFinished = 1;
  PlaySound(f, "Finish");
}
