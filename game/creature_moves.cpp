/*
 * Moves the creature by its velocity, one axis at a time, so a wall across one axis still lets it
 * slide along the other. The contact effects come after the moves and use the position and
 * velocity these leave behind. A boost kill skips the stomp and ends the unit pass.
 */
#include <algorithm>
#include <cmath>

#include "game/board.h"
#include "game/creature_parts.h"
#include "game/destroy.h"
#include "game/form.h"
#include "game/sound.h"
#include "game/unit_grid.h"
#include "game/world_lists.h"

namespace {

// One horizontal move; a blocked move tries to climb by the step's own length.
void MoveAxis(Tvform& f, float TVec3::*axis) {
  TWorld& w = *f.World;
  TUnit& u = w.Units[kPlayerUnit];
  const float v = u.Vel.*axis;
  TVec3 target = u.Pos;
  target.*axis += v;
  // The board is tested at this axis's target alone, but units are tested against the whole
  // velocity.
  if (!BoxBlockedShaped(w, target, u.Radius) && !UnitNearOffset(f, kPlayerUnit, u.Vel)) {
    u.Pos.*axis += v;
    return;
  }
  TVec3 stepUp = target;
  stepUp.y += std::abs(v);
  if (!BoxBlockedShaped(w, stepUp, u.Radius)) {
    // Half the step goes forward and half up: a blocked v of 0.1 gives 0.05 each way.
    u.Pos.*axis += v / 2;
    u.Pos.y += std::abs(v) / 2;
  } else {
    u.Vel.*axis = 0;
  }
}

void MoveVertical(TWorld& w) {
  TUnit& u = w.Units[kPlayerUnit];
  TVec3 target = u.Pos;
  target.y += u.Vel.y;
  if (BoxBlockedShaped(w, target, u.Radius)) {
    u.Vel.y = 0;
    // A blocked vertical move, up or down, is what ends a tumble.
    w.Bodies[kPlayerUnit].Tumble = 0;
  } else {
    u.Pos.y = target.y;
  }
}

// The boost destroys the first unit near the head; true when it did.
bool BoostKill(Tvform& f) {
  TWorld& w = *f.World;
  const TUnit& u = w.Units[kPlayerUnit];
  for (int32_t j = 1; j <= std::min(w.UnitCount, kMaxUnits); ++j) {
    if (j == kPlayerUnit || !w.Units[j].Alive) continue;
    if (Distance(u.Pos, w.Units[j].Pos) < 5 * u.Radius) {
      DestroyUnit(f, j);
      return true;
    }
  }
  return false;
}

void Stomp(Tvform& f) {
  TWorld& w = *f.World;
  TUnit& u = w.Units[kPlayerUnit];
  const int32_t a = FindUnitNearOffset(f, kPlayerUnit, u.Vel);
  if (a <= 0) return;
  TUnit& e = w.Units[a];
  // The head must be higher than the unit's centre by more than the unit's radius.
  if (!(u.Pos.y - e.Pos.y > e.Radius) || w.Bodies[kPlayerUnit].Tumble != 0) return;
  u.Vel.y = 0.1f;
  e.Health -= 20;
  w.Bodies[a].Invulnerability = 4.0f;
  if (e.Health > 0)
    PlaySound(f, "Shpok");
  else
    DestroyUnit(f, a);
}

} // namespace

bool MoveCreature(Tvform& f) {
  TWorld& w = *f.World;
  MoveAxis(f, &TVec3::x);
  MoveAxis(f, &TVec3::z);
  MoveVertical(w);
  if (w.PowerTime[kPlayerUnit] > 0 && BoostKill(f)) return false;
  Stomp(f);
  return true;
}
