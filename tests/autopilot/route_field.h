#pragma once
// Walking distances over the board toward one goal point, for the pilots' plans: cells the
// creature can cross at walking pace (no thorns, trees or posts, steps up of at most a tenth of
// a unit), joined by straight and diagonal moves.

#include <array>

#include "game/world.h"

// What walking through each cell costs, as a factor on the distance walked in it (indexed
// x * kBoardSize + z).
using TCellCosts = std::array<float, kBoardSize * kBoardSize>;

class TRouteField {
public:
  // Fills the walking distances over the world's board as it stands now: from every cell to
  // the point, or with outward set from the point to every cell. Without costs every cell
  // costs 1.
  void Build(const TWorld& w, TVec3 point, bool outward = false, const TCellCosts* costs = nullptr);
  // The walking distance between p and the point; large where there is no way.
  double DistanceFrom(TVec3 p) const;

  static constexpr double kUnreachable = 1e6;

private:
  double CostOf(int x, int z) const;

  std::array<double, kBoardSize * kBoardSize> distance_{};
  TVec3 goal_{};
  const TWorld* world_ = nullptr;
  bool outward_ = false;
  const TCellCosts* costs_ = nullptr;
};
