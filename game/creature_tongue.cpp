/*
 * Drives the tongue and the meal. ActState 1 lengthens the tongue, 2 draws it back and 0 is rest,
 * while Anim holds the current extension. While it is out, three points along it drag balls and
 * damage units; a ball brought close enough to the head sets EatProgress, and from the next step
 * chewing replaces probing. Swallowing lengthens the body, adds score and returns the tongue to
 * state 2.
 */
#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/delphi_math.h"
#include "game/board.h"
#include "game/creature.h"
#include "game/creature_parts.h"
#include "game/destroy.h"
#include "game/distance_compare.h"
#include "game/form.h"
#include "game/record_ranges.h"
#include "game/sound.h"
#include "game/unit_grid.h"
#include "game/world_lists.h"

namespace {

// The point at distance reach in front of the head, worked in double like the body.
TVec3 TonguePoint(const TUnit& u, double reach) {
  // Heading 0 points along +x and a quarter turn points along -z.
  const double h = u.Heading;
  return {static_cast<float>(u.Pos.x + std::cos(h) * reach), u.Pos.y,
          static_cast<float>(u.Pos.z - std::sin(h) * reach)};
}

float LickDamage(int32_t difficulty) {
  constexpr float kDamage[3] = {16, 12, 8};
  // Difficulties outside 0 to 2 use the nearest entry.
  return kDamage[std::clamp(difficulty, 0, 2)];
}

// The new segment n + k placed on the line through segments n - 1 and n.
void Extrapolate(TUnitBody& body, int32_t n, int32_t k) {
  // Needs n of at least 2 and a free slot n + k. With x = 4 then 5, k = 2 gives 3 * 5 - 2 * 4 = 7;
  // the height is copied from the last segment.
  const TVec3 last = body.Segment(n).Pos, before = body.Segment(n - 1).Pos;
  body.Segment(n + k).Pos = {static_cast<float>((k + 1.0) * last.x - k * before.x), last.y,
                             static_cast<float>((k + 1.0) * last.z - k * before.z)};
}

void Swallow(Tvform& f) {
  TWorld& w = *f.World;
  TUnit& u = w.Units[kPlayerUnit];
  TUnitBody& body = w.Bodies[kPlayerUnit];
  const int32_t n = std::clamp(body.SegmentCount, 0, kMaxSegments);
  if (n < kMaxSegments) {
    PlaySound(f, "Bon");
    w.BulgePhase = 0;
  }
  // A ball of the hero's own kind is worth two segments and 64 points, any other one segment and
  // 31. The kind must be read before RemoveBall below.
  if (w.Balls[u.EatenBall].Kind == w.Hero) {
    body.SegmentCount = std::min(kMaxSegments, n + 2);
    w.Score = SaturatingAdd(w.Score, 64);
    if (n < kMaxSegments - 1) {
      w.BigBulge = 1;
      if (n > 1) {
        Extrapolate(body, n, 1);
        Extrapolate(body, n, 2);
      }
    }
  } else {
    body.SegmentCount = std::min(kMaxSegments, n + 1);
    w.Score = SaturatingAdd(w.Score, 31);
    w.BigBulge = 0;
    if (n < kMaxSegments && n > 1) Extrapolate(body, n, 1);
  }
  RemoveBall(w, u.EatenBall);
  u.EatenBall = 0;
  u.EatProgress = 0;
  // Every swallow that leaves 15 to 24 segments renews the shield and the short invulnerability.
  if (body.SegmentCount >= 15 && body.SegmentCount <= 24) {
    body.Invulnerability = 6.0f;
    body.Shield = 1;
    PlaySound(f, "Bon");
  }
  u.ActState = 2;
  ComputeSegmentScales(f);
}

void Chew(Tvform& f) {
  TWorld& w = *f.World;
  TUnit& u = w.Units[kPlayerUnit];
  if (u.EatenBall < 1 || u.EatenBall > w.BallCount) {
    // The ball went while it was chewed: the meal ends with nothing swallowed.
    u.EatenBall = 0;
    u.EatProgress = 0;
    u.ActState = 2;
    return;
  }
  w.Balls[u.EatenBall].Pos = {0, 0, 0};
  u.EatProgress += 0.1f;
  // The fraction starts over at each whole number, giving three chews a meal. Progress 1.6 has
  // fraction 0.6 and sets Anim to 15; 2.2 sets it to 1.
  const float fraction = u.EatProgress - Trunc(u.EatProgress);
  u.Anim = fraction >= 0.5f ? 15.0f : 1.0f;
  if (fraction <= 0.1) PlaySound(f, "Eat");
  if (u.EatProgress >= 3.0f) Swallow(f);
}

// Whether the tongue point p licks unit e.
bool Licks(const TVec3& p, const TUnit& e) {
  return !DistanceAbove(p, e.Pos, 1.3 * e.Radius) && e.Alive;
}

void Lick(Tvform& f, int32_t j) {
  TWorld& w = *f.World;
  TUnit& e = w.Units[j];
  w.Score = SaturatingAdd(w.Score, 5);
  e.Health -= LickDamage(w.Difficulty);
  // Set before a possible DestroyUnit, which may change what slot j holds.
  w.Bodies[j].Invulnerability = 4.0f;
  if (e.Health > 0)
    PlaySound(f, "Shpok");
  else
    DestroyUnit(f, j);
}

// Licks the units from slot j on, in slot order.
void LickFrom(Tvform& f, const TVec3& p, int32_t j) {
  TWorld& w = *f.World;
  // The count is read again on each turn because a lick can destroy a unit.
  for (; j <= std::min(w.UnitCount, kMaxUnits); ++j)
    if (j != kPlayerUnit && Licks(p, w.Units[j])) Lick(f, j);
}

// LickFrom(1) with the unit grid naming the units that may be near; false when a unit was
// licked, since a lick may change the list the grid was filed from.
bool LickAround(Tvform& f, const TVec3& p) {
  TUnitGrid::TSlotMask around;
  if (!UnitsAround(f, p, around)) {
    LickFrom(f, p, 1);
    return false;
  }
  for (int k = 0; k < TUnitGrid::kWords; ++k)
    for (uint64_t bits = around.Words[k]; bits != 0; bits &= bits - 1) {
      // Bit 3 of word 1 is slot 68. Taking the lowest bit first keeps the slot order of LickFrom.
      const int32_t j = k * 64 + std::countr_zero(bits) + 1;
      if (j == kPlayerUnit || !Licks(p, f.World->Units[j])) continue;
      Lick(f, j);
      // The mask may be out of date after a lick, so the remaining slots are scanned directly.
      LickFrom(f, p, j + 1);
      return false;
    }
  return true;
}

void Probe(Tvform& f) {
  TWorld& w = *f.World;
  TUnit& u = w.Units[kPlayerUnit];
  bool gridHolds = true;
  for (int k = 1; k <= 3; ++k) {
    // The points lie at the full, half and third reach: radius 0.5 and Anim 12 give 1.26, 0.63 and
    // 0.42. Each point licks separately, so a unit near several of them can be hit more than once
    // in a step.
    const TVec3 p = TonguePoint(u, 0.21 * u.Radius / k * u.Anim);
    const int32_t balls = std::min(w.BallCount, kMaxBalls);
    for (int32_t b = 1; b <= balls; ++b) {
      TBall& ball = w.Balls[b];
      if (DistanceAbove(p, ball.Pos, 0.28 * ball.Scale)) continue;
      // The touched ball sticks to this point, so the shrinking tongue carries it toward the head.
      // At scale 1 it is caught within 0.28 and eaten within 0.1 of the head.
      ball.Pos = p;
      if (DistanceAtMost(u.Pos, ball.Pos, 0.1 * ball.Scale)) {
        u.EatProgress = 0.1f;
        u.EatenBall = b;
      }
    }
    // Once the grid has failed or a unit was licked, the later points scan the whole list.
    if (gridHolds)
      gridHolds = LickAround(f, p);
    else
      LickFrom(f, p, 1);
  }
}

} // namespace

void StepTongue(Tvform& f) {
  TWorld& w = *f.World;
  TUnit& u = w.Units[kPlayerUnit];
  if (u.ActState == 1) {
    // The tip is taken before Anim grows, so the wall test uses the reach of the previous step.
    const TVec3 tip = TonguePoint(u, 0.21 * u.Radius * u.Anim);
    u.Anim =
        static_cast<float>(std::min(double(u.Anim) + 3 + u.TongueMax / 10.0, double(u.TongueMax)));
    if (u.Anim == u.TongueMax || PointBlockedShaped(w, tip)) {
      PlaySound(f, "Lick");
      u.ActState = 2;
    }
  } else if (u.ActState == 2) {
    // The floor of 0 makes the equality test below come true; with TongueMax 44 each step takes
    // off 7.
    u.Anim = static_cast<float>(std::max(double(u.Anim) - 3 - u.TongueMax / 11.0, 0.0));
    if (u.Anim == 0) u.ActState = 0;
  }
}

void EatOrProbe(Tvform& f) {
  const TUnit& u = f.World->Units[kPlayerUnit];
  if (u.EatProgress > 0)
    Chew(f);
  else if (u.ActState > 0)
    Probe(f);
}
