#pragma once
// Walking distances over the board toward one goal point, for the autopilot's plans: cells the
// creature can cross at walking pace (no thorns, trees or posts, steps up of at most a tenth of
// a unit), joined by straight and diagonal moves.

#include <array>

#include "game/world.h"

class TRouteField {
public:
  // Fills the walking distances over the world's board as it stands now: from every cell to
  // the point, or with outward set from the point to every cell.
  void Build(const TWorld& w, TVec3 point, bool outward = false);
  // The walking distance between p and the point; large where there is no way.
  double DistanceFrom(TVec3 p) const;

  static constexpr double kUnreachable = 1e6;

private:
  std::array<double, kBoardSize * kBoardSize> distance_{};
  TVec3 goal_{};
  const TWorld* world_ = nullptr;
  bool outward_ = false;
};
