/*
 * Runs one step of the creature: deadly ground first, then the water alarm, position limits,
 * gravity, tongue, eating, body and movement. Each stage works on the same unit and body records,
 * so the order matters: the tongue and body use the head position from before this step's move. A
 * false result tells the unit pass to stop.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/delphi_math.h"
#include "game/board.h"
#include "game/creature.h"
#include "game/creature_parts.h"
#include "game/damage.h"
#include "game/form.h"
#include "game/random.h"
#include "game/sound.h"
#include "game/world_lists.h"

namespace {

constexpr int kSharks = 19;

bool OnThorn(const TWorld& w, const TVec3& p) {
  const TBoardCell& c =
      w.Cell(std::clamp(Trunc(p.x), 0, kBoardSize - 1), std::clamp(Trunc(p.z), 0, kBoardSize - 1));
  // A piece of height 4 reaches up to y = 1.32.
  return c.Piece == 21 && p.y <= c.Height / 4.0 + 0.32;
}

// Releases the sharks in a ring around the head, or calls them off once it is back on ground.
void WaterAlarm(Tvform& f) {
  TWorld& w = *f.World;
  const TVec3& p = w.Units[kPlayerUnit].Pos;
  const float ground = BoardHeightAt(w, p);
  // Starting needs both low conditions and ending needs both high ones, so in mixed cases the
  // alarm stays as it is.
  if (!w.SharkAlarm && p.y <= 0.2 && ground <= 0) {
    w.SharkAlarm = 1;
    PlaySound(f, "Shark");
    PauseMusic(f);
    for (int k = 1; k <= kSharks; ++k) {
      // The ring is an ellipse, 16 along x and 12 along z; k = 19 completes the turn.
      double a = 2 * std::numbers::pi * k / kSharks;
      TShark& s = w.Sharks[k];
      s.X = static_cast<float>(p.x + 16 * std::sin(a));
      s.Heading = static_cast<float>(Random());
      s.Z = static_cast<float>(p.z + 12 * std::cos(a));
    }
  } else if (w.SharkAlarm && ground > 0 && p.y > 0.2) {
    w.SharkAlarm = 0;
    StopSound(f, "Shark");
    ResumeMusic(f);
  }
}

void Gravity(Tvform& f) {
  TWorld& w = *f.World;
  TUnit& u = w.Units[kPlayerUnit];
  TUnitBody& body = w.Bodies[kPlayerUnit];
  const double gravity = w.Params().Gravity;
  if (body.Tumble == 1) {
    // Tumbling halves gravity and spins the heading by 0.4 a step instead of following the
    // velocity.
    u.Vel.y = static_cast<float>(u.Vel.y - 0.5 * f.GravityStep * gravity);
    u.Heading = static_cast<float>(u.Heading + 0.4);
    return;
  }
  // Hovering cuts gravity to a hundredth only while falling; a rise is slowed in full.
  double g = body.HoverTime > 0 && u.Vel.y < 0 ? 0.01 * f.GravityStep : f.GravityStep;
  u.Vel.y = static_cast<float>(u.Vel.y - g * gravity);
  // Near rest the old heading stays, since the random jitter would otherwise turn the creature
  // about.
  if (std::abs(u.Vel.x) > 0.001 || std::abs(u.Vel.z) > 0.001)
    u.Heading = HeadingFromVelocity(u.Vel.x, u.Vel.z);
}

} // namespace

bool StepCreature(Tvform& f) {
  TWorld& w = *f.World;
  TUnit& u = w.Units[kPlayerUnit];
  TUnitBody& body = w.Bodies[kPlayerUnit];

  if (OnThorn(w, u.Pos) && body.Invulnerability == 0) {
    KillHero(f, false);
    return false;
  }
  if (w.World6 == 1 && body.Invulnerability == 0 && u.Pos.y < 0.2 && BoardHeightAt(w, u.Pos) == 0) {
    KillHero(f, false);
    return false;
  }
  if (w.Params().HasWater == 1) WaterAlarm(f);

  u.Pos.x = std::max(std::min(u.Pos.x, 120.0f), 14.0f);
  u.Pos.y = std::max(std::min(u.Pos.y, 14.0f), static_cast<float>(w.Floor));
  u.Pos.z = std::max(std::min(u.Pos.z, 120.0f), 14.0f);
  // After the clamp this can hold only where Floor itself lies below -8.
  if (u.Pos.y < -8) {
    KillHero(f, true);
    return false;
  }
  // At 0.5 a step, the 60 set by HurtHero lasts 120 steps.
  body.Invulnerability = std::max(body.Invulnerability - 0.5f, 0.0f);
  Gravity(f);
  StepTongue(f);
  EatOrProbe(f);
  StepBody(f);
  return MoveCreature(f);
}
