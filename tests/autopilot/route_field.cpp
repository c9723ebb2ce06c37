/*
 * Finds walking distances over a board by Dijkstra's search spreading out from one goal cell, then
 * answers queries for points between cell centres. Build must run first: it fills the distance
 * table and keeps pointers to the ground and the costs, which DistanceFrom reads again for the
 * last stretch from a point to a nearby cell. Both ask Step whether a border can be crossed, and
 * Step alone deals with the outward direction.
 */
#include "autopilot/route_field.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <vector>

#include "game/board.h"

namespace {

// Limits climbing only: going from 1.0 up to 1.2 is refused, the way back down is allowed, so
// distances can differ by direction.
constexpr double kStepUp = 0.1;

int Index(int x, int z) {
  return x * kBoardSize + z;
}

double Euclid(TVec3 p, double x, double z) {
  return std::hypot(p.x - x, p.z - z);
}

} // namespace

bool WalkablePiece(const TBoardCell& c) {
  if (c.Height <= 0 || c.Piece < 1 || c.Piece > 22 || c.Piece == 21) return false;
  return c.Decor == 0 || c.Decor == 8 || c.Decor == 9;
}

bool TBoardGround::Crossable(int x, int z) const {
  if (x < 14 || z < 14 || x > 120 || z > 120) return false;
  return WalkablePiece(world_.LevelBlock.Board[x][z]);
}

double TBoardGround::HeightAt(double x, double z) const {
  return BoardHeightAt(world_, TVec3{static_cast<float>(x), 0, static_cast<float>(z)});
}

// From cell a into its neighbour b (in the walking direction), judged at the ground just either
// side of their border.
bool TRouteField::Step(int ax, int az, int bx, int bz) const {
  if (outward_) {
    std::swap(ax, bx);
    std::swap(az, bz);
  }
  // For cells 10 and 11 along x the border lies at 11, and the heights compared are those at 10.95
  // and 11.05.
  const double mx = (ax + bx + 1) / 2.0, mz = (az + bz + 1) / 2.0;
  const double dx = (bx - ax) * 0.05, dz = (bz - az) * 0.05;
  return ground_->HeightAt(mx + dx, mz + dz) <= ground_->HeightAt(mx - dx, mz - dz) + kStepUp;
}

void TRouteField::Build(const TWalkGround& ground, TVec3 goal, bool outward,
                        const TCellCosts* costs) {
  goal_ = goal;
  ground_ = &ground;
  outward_ = outward;
  costs_ = costs;
  distance_.fill(kUnreachable);
  using TEntry = std::pair<double, int>;
  std::priority_queue<TEntry, std::vector<TEntry>, std::greater<>> todo;
  const int gx = std::clamp(static_cast<int>(goal.x), 0, kBoardSize - 1);
  const int gz = std::clamp(static_cast<int>(goal.z), 0, kBoardSize - 1);
  distance_[Index(gx, gz)] = 0;
  todo.push({0, Index(gx, gz)});
  while (!todo.empty()) {
    auto [d, i] = todo.top();
    todo.pop();
    // An improved cell is pushed again instead of being updated in the queue, so its older, longer
    // entries are dropped here.
    if (d > distance_[i]) continue;
    const int x = i / kBoardSize, z = i % kBoardSize;
    for (int ox = -1; ox <= 1; ++ox)
      for (int oz = -1; oz <= 1; ++oz) {
        if (ox == 0 && oz == 0) continue;
        const int nx = x + ox, nz = z + oz;
        // Toward the goal the walker goes from the neighbour into this cell.
        if (!ground.Crossable(nx, nz) || !Step(nx, nz, x, z)) continue;
        // A diagonal must not cut a corner: both side cells have to be crossable and both two-step
        // ways round passable.
        if (ox != 0 && oz != 0 &&
            (!ground.Crossable(nx, z) || !ground.Crossable(x, nz) || !Step(nx, nz, x, nz) ||
             !Step(nx, nz, nx, z) || !Step(x, nz, x, z) || !Step(nx, z, x, z)))
          continue;
        const double nd = d + ((ox != 0 && oz != 0) ? std::sqrt(2.0) : 1.0) * CostOf(nx, nz);
        if (nd < distance_[Index(nx, nz)]) {
          distance_[Index(nx, nz)] = nd;
          todo.push({nd, Index(nx, nz)});
        }
      }
  }
}

double TRouteField::CostOf(int x, int z) const {
  if (!costs_ || x < 0 || z < 0 || x >= kBoardSize || z >= kBoardSize) return 1.0;
  return (*costs_)[Index(x, z)];
}

double TRouteField::DistanceFrom(TVec3 p) const {
  const int cx = static_cast<int>(p.x), cz = static_cast<int>(p.z);
  if (cx == static_cast<int>(goal_.x) && cz == static_cast<int>(goal_.z))
    return Euclid(p, goal_.x, goal_.z);
  double best = kUnreachable;
  for (int ox = -1; ox <= 1; ++ox)
    for (int oz = -1; oz <= 1; ++oz) {
      const int x = cx + ox, z = cz + oz;
      if (x < 0 || z < 0 || x >= kBoardSize || z >= kBoardSize) continue;
      // A neighbour counts only where the walker can cross between it and p's cell.
      const bool own = ox == 0 && oz == 0;
      if (!own && (!ground_->Crossable(x, z) || !Step(cx, cz, x, z))) continue;
      const double d = distance_[Index(x, z)];
      if (d >= kUnreachable) continue;
      const bool goalCell = d == 0;
      // With the goal at (20.5, 30.5), level open ground, no costs and p at (22.2, 30.5), p's own
      // cell gives 2 + 0.3 and the neighbour toward the goal 1 + 0.7, so 1.7 wins.
      const double rest = goalCell ? Euclid(p, goal_.x, goal_.z) : Euclid(p, x + 0.5, z + 0.5);
      best = std::min(best, d + rest * CostOf(cx, cz));
    }
  return best;
}
