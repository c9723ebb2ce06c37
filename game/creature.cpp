/*
 * Runs one pass over the unit slots, sending the hero through the creature step and nearby enemies
 * through theirs, and reports each slot it gets through to a unit grid built for that pass. Frozen
 * or distant units are passed over without such a report. The remaining functions are body and
 * heading helpers that the eating, damage and respawn code also calls.
 */
#include "game/creature.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/delphi_math.h"
#include "game/board.h"
#include "game/creature_parts.h"
#include "game/damage.h"
#include "game/distance_compare.h"
#include "game/enemies.h"
#include "game/form.h"
#include "game/random.h"
#include "game/unit_grid.h"
#include "game/world_lists.h"

namespace {

// Trunc(y) + 15 > Distance of a unit and the hero, the sum rounded to float as the comparison
// does; the limit is worked out again whenever the hero's height has other bits.
class THeroReach {
public:
  bool Contains(const TVec3& p, const TVec3& hero) {
    const uint32_t y = std::bit_cast<uint32_t>(hero.y);
    if (!known_ || y != y_) {
      known_ = true;
      y_ = y;
      // A hero height of 2.7 truncates to 2, so units closer than 17 run.
      limit_ = distance_compare::TLimit(static_cast<float>(Trunc(hero.y) + 15));
    }
    return DistanceBelow(p, hero, limit_);
  }

private:
  bool known_ = false;
  uint32_t y_ = 0;
  distance_compare::TLimit limit_{0};
};

} // namespace

void UpdateUnits(Tvform& f) {
  TWorld& w = *f.World;
  // KillHero on a hero already dead adds the burst without the sound.
  if (!w.Units[kPlayerUnit].Alive) KillHero(f, false);
  TUnitPassGrid grid(f);
  THeroReach reach;
  for (int32_t i = 1; i <= std::min(w.UnitCount, kMaxUnits); ++i) {
    TUnit& u = w.Units[i];
    if (u.Active != 1 || u.Alive != 1) continue;
    if (w.FreezeDelay[i] > 0) {
      w.FreezeDelay[i] -= 1;
      continue;
    }
    const TUnit& hero = w.Units[kPlayerUnit];
    if (w.GameState != TGameState::LevelEditor && !reach.Contains(u.Pos, hero.Pos)) continue;
    if (u.Behaviour == 1) {
      // A false step ends the whole pass, so no enemy moves after the creature died or made a
      // boost kill.
      if (i == kPlayerUnit && !StepCreature(f)) return;
    } else if (u.Behaviour >= 2 && u.Behaviour <= 14) {
      StepEnemy(f, i);
    }
    grid.Stepped(i);
  }
}

void ComputeSegmentScales(Tvform& f) {
  TUnitBody& body = f.World->Bodies[kPlayerUnit];
  const int32_t n = std::min(body.SegmentCount, kMaxSegments);
  // With four segments the scales run 0.95, 0.8, 0.65, 0.5.
  for (int32_t k = 1; k <= n; ++k)
    body.Segment(k).Scale = static_cast<float>(TKVOGL::Lerp(1.1, 0.5, static_cast<double>(k) / n));
}

void RemoveFirstSegment(Tvform& f) {
  TUnitBody& body = f.World->Bodies[kPlayerUnit];
  const int32_t n = std::min(body.SegmentCount, kMaxSegments);
  // Copying upward from slot 1 reads each segment before it is overwritten.
  for (int32_t k = 1; k <= n - 1; ++k) body.Segment(k) = body.Segment(k + 1);
  body.SegmentCount -= 1;
}

float HeadingFromVelocity(float vx, float vz) {
  double jx = 0.00005 - 0.0001 * Random();
  double jz = 0.00005 - 0.0001 * Random();
  return static_cast<float>(HeadingBetween(0, 0, -vz - jz, -vx - jx));
}
