#include <algorithm>
#include <cmath>

#include "game/board.h"
#include "game/creature_parts.h"
#include "game/distance_compare.h"
#include "game/form.h"
#include "game/world_lists.h"

namespace {

float Lerpf(double from, double to, double t) {
  return static_cast<float>(TKVOGL::Lerp(from, to, t));
}

} // namespace

void StepBody(Tvform& f) {
  TWorld& w = *f.World;
  const TUnit& u = w.Units[kPlayerUnit];
  TUnitBody& body = w.Bodies[kPlayerUnit];
  const int32_t n = std::min(body.SegmentCount, kMaxSegments);
  const double speed = std::sqrt(double(u.Vel.x) * u.Vel.x + double(u.Vel.z) * u.Vel.z);
  const double h = u.Heading;

  TVec3& first = body.Segment(1).Pos;
  first.x = Lerpf(first.x, u.Pos.x - std::cos(h) * 1.4 * u.Radius, speed + 0.7);
  first.y = Lerpf(first.y, u.Pos.y, std::min(std::max(double(u.Pos.y) - first.y, 0.0), 0.5));
  first.z = Lerpf(first.z, u.Pos.z + std::sin(h) * 1.4 * u.Radius, speed + 0.7);

  const double follow = 0.1 * speed + 0.03;
  // A segment's follow step depends only on it and the one ahead, so it can move only where
  // its own last step moved it or the one ahead has just moved: bit k of moved is set where
  // segment k moved in the pass (the first pass takes them all).
  static_assert(kMaxSegments < 32);
  uint32_t movedBefore = ~0u;
  for (int pass = 0; pass < 10 && movedBefore != 0; ++pass) {
    uint32_t moved = 0;
    for (int32_t k = 2; k <= n; ++k) {
      if (((movedBefore >> k) & 1) == 0 && ((moved >> (k - 1)) & 1) == 0) continue;
      TVec3& s = body.Segment(k).Pos;
      const TVec3& ahead = body.Segment(k - 1).Pos;
      const TDistanceOf apart(s, ahead); // while s stays where it is
      const bool lifted = apart.Above(0.3);
      if (lifted) {
        s.y = Lerpf(s.y, ahead.y, std::min(std::max(double(ahead.y) - s.y, 0.0) / 10, 0.1));
        moved |= 1u << k;
      }
      if (lifted ? DistanceAbove(s, ahead, 0.2) : apart.Above(0.2)) {
        s.x = Lerpf(s.x, ahead.x, follow);
        s.z = Lerpf(s.z, ahead.z, follow);
        moved |= 1u << k;
      }
    }
    movedBefore = moved;
  }

  const double gravity = double(f.GravityStep) * w.Params().Gravity;
  for (int32_t k = 1; k <= n; ++k) {
    TBodySegment& s = body.Segment(k);
    s.Pos.y += s.VelY;
    const float top = BoxSolidTop(w, s.Pos, 0.11f * s.Scale);
    if (top >= s.Pos.y) {
      s.Pos.y = top;
      s.VelY = 0;
    } else {
      s.VelY = static_cast<float>(s.VelY - gravity);
    }
  }
}
