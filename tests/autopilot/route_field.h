#pragma once
// Walking distances over the board toward one goal point, for the pilots' plans: cells the
// creature can cross at walking pace (no thorns, trees or posts, steps up of at most a tenth of
// a unit), joined by straight and diagonal moves.

#include <array>

#include "game/world.h"

// What walking through each cell costs, as a factor on the distance walked in it (indexed
// x * kBoardSize + z).
using TCellCosts = std::array<float, kBoardSize * kBoardSize>;

// The ground a plan walks on: the cells it may enter and the height of the ground at a point.
class TWalkGround {
public:
  virtual ~TWalkGround() = default;
  virtual bool Crossable(int x, int z) const = 0;
  virtual double HeightAt(double x, double z) const = 0;
};

// The world's board as it stands now.
class TBoardGround : public TWalkGround {
public:
  explicit TBoardGround(const TWorld& w) : world_(w) {}
  bool Crossable(int x, int z) const override;
  double HeightAt(double x, double z) const override;

private:
  const TWorld& world_;
};

// Whether a board cell of this kind can be walked through, wherever it lies.
bool WalkablePiece(const TBoardCell& c);

class TRouteField {
public:
  // Fills the walking distances over the ground as it stands now: from every cell to the
  // point, or with outward set from the point to every cell. Without costs every cell costs 1.
  // The ground must outlive the field's use.
  void Build(const TWalkGround& ground, TVec3 point, bool outward = false,
             const TCellCosts* costs = nullptr);
  // The walking distance between p and the point; large where there is no way.
  double DistanceFrom(TVec3 p) const;

  static constexpr double kUnreachable = 1e6;

private:
  double CostOf(int x, int z) const;
  bool Step(int ax, int az, int bx, int bz) const;

  std::array<double, kBoardSize * kBoardSize> distance_{};
  TVec3 goal_{};
  const TWalkGround* ground_ = nullptr;
  bool outward_ = false;
  const TCellCosts* costs_ = nullptr;
};
