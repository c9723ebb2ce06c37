#pragma once
// Walking over a loaded level's board cell by cell, as the creature walks slowly: across ground
// that is neither thorn nor tree, stepping up at a cell's edge no more than its step-up at a
// slow pace (the step-up is its speed) and down any height.

#include <map>
#include <queue>
#include <utility>
#include <vector>

#include "game/board.h"
#include "game/world.h"
#include "tools/sample_data/level_path.h"

namespace gdata_walk {

using TCellXZ = std::pair<int, int>;

inline const TBoardCell& CellAt(const TWorld& w, int x, int z) {
  return w.LevelBlock.Board[x][z];
}

inline bool OnGround(const TWorld& w, int x, int z) {
  const TBoardCell& c = CellAt(w, x, z);
  return c.Height > 0 && c.Piece >= 1 && c.Piece <= 26;
}

// Cells the creature can cross: ground that is neither thorn nor a fir tree.
inline bool Walkable(const TWorld& w, int x, int z) {
  const TBoardCell& c = CellAt(w, x, z);
  return OnGround(w, x, z) && c.Piece != 21 && c.Decor != 1 && c.Decor != 3;
}

// The ground just inside a cell's edge midpoint (0 west, 1 east, 2 low z, 3 high z); false
// where the piece has no surface there.
inline bool EdgeHeight(const TWorld& w, int x, int z, int edge, float& height) {
  static const float kAt[4][2] = {{0.02f, 0.5f}, {0.98f, 0.5f}, {0.5f, 0.02f}, {0.5f, 0.98f}};
  const TBoardCell& c = CellAt(w, x, z);
  float surface = 0;
  if (!PieceSurface(c.Piece, c.Height / 4.0f, kAt[edge][0], kAt[edge][1], surface)) return false;
  height = BoardHeightAt(w, TVec3{x + kAt[edge][0], 0, z + kAt[edge][1]});
  return true;
}

constexpr float kStepUp = 0.05f;

using TCellTest = bool (*)(const TWorld& w, int x, int z);

// Every cell walkable from (sx, sz), each with the cell it is first reached from; only over cells
// that also pass `allowed`, when given.
inline std::map<TCellXZ, TCellXZ> WalkFrom(const TWorld& w, int sx, int sz,
                                           TCellTest allowed = nullptr) {
  auto walkable = [&](int x, int z) { return Walkable(w, x, z) && (!allowed || allowed(w, x, z)); };
  std::map<TCellXZ, TCellXZ> from;
  std::queue<TCellXZ> todo;
  if (!walkable(sx, sz)) return from;
  from[{sx, sz}] = {sx, sz};
  todo.push({sx, sz});
  const int dx[4] = {-1, 1, 0, 0}, dz[4] = {0, 0, -1, 1};
  const int facing[4] = {1, 0, 3, 2};
  while (!todo.empty()) {
    auto [x, z] = todo.front();
    todo.pop();
    for (int e = 0; e < 4; ++e) {
      int nx = x + dx[e], nz = z + dz[e];
      if (nx < 14 || nz < 14 || nx > 120 || nz > 120 || from.count({nx, nz})) continue;
      float here = 0, there = 0;
      if (!walkable(nx, nz) || !EdgeHeight(w, x, z, e, here) ||
          !EdgeHeight(w, nx, nz, facing[e], there) || there > here + kStepUp + 1e-4f)
        continue;
      from[{nx, nz}] = {x, z};
      todo.push({nx, nz});
    }
  }
  return from;
}

// The cells of the walk from the start of `from` to the goal, start first; empty when the goal
// cannot be walked to.
inline std::vector<TCellXZ> WalkTo(const std::map<TCellXZ, TCellXZ>& from, TCellXZ goal) {
  std::vector<TCellXZ> path;
  if (!from.count(goal)) return path;
  for (TCellXZ c = goal;; c = from.at(c)) {
    path.insert(path.begin(), c);
    if (from.at(c) == c) break;
  }
  return path;
}

// A cell of the paved path (tools/sample_data/level_path.h).
inline bool OnPath(const TWorld& w, int x, int z) {
  return IsPathCell(w.LevelBlock, x, z);
}

// A kerb: the striped block, or one of the half-cell blocks at an area's corners.
inline bool IsKerbPiece(int32_t piece) {
  return piece == kKerb || (piece >= 23 && piece <= 26);
}

// The chase camera stands east of the creature and farther south (higher x and z): a cell's
// camera side is the quarter of the board east and south of it. Offset (ox, oz) from a cell lies
// there within two cells.
inline bool OnTheCameraSide(int ox, int oz) {
  return ox >= 0 && oz >= 0 && ox <= 2 && oz <= 2 && (ox > 0 || oz > 0);
}

// The walk from the start cell over path cells only.
inline std::map<TCellXZ, TCellXZ> WalkThePath(const TWorld& w) {
  const TLevelParams& p = w.LevelBlock.Params;
  return WalkFrom(w, p.StartX, p.StartZ, OnPath);
}

} // namespace gdata_walk
