#pragma once
// How the sample levels show the way to the exit on their boards, for a player who reads only the
// cells (piece kinds, heights, decorations). Every generated level keeps to this:
//
// - Path cells are the paving (kPathPaving), the paving ramps (kPathRamps) where the path climbs
//   or drops half a unit, and the bridge decks (kBridge) where it crosses water or a gap, at the
//   height of the path cells they join. No other ground uses these kinds.
// - The path is one run of cells, one or two wide, without branches (only the square its width
//   makes at the start cell, and where its width changes, may leave a dead end of one cell): it
//   begins at the start cell, leaves the start island through the opening in its rim and ends on
//   the scales. Walking from path cell to neighbouring path cell never climbs more than a paving
//   ramp does.
// - The scales are the path's last cell, a paving cell a quarter unit lower than the path cell
//   before it; the path reaches them from the south (higher z), one cell wide between kerbs for
//   its last two cells. The teleport is the paving cell just north of them (z - 1), as low as the
//   scales. They are the only two sunk paving cells. Kerbs stand west of the scales and on both
//   sides of the teleport; east of the scales a slope rises from just below their top to a walled
//   landing, the way off for a body too short, which drops back onto the land at its far end.
// - Checkpoints lie on open ground: nothing that stops a walk within a cell of them.
// - Markers: lantern posts (kPathMarkers) stand beside the path every few cells and by the ends
//   of its bridges, on both sides, two or three cells from its edge (three on the chase camera's
//   side, east and south of it), and nowhere else.
// - Nothing tall (tree, palm, lantern, barrel) stands within two cells of the path on the camera's
//   side, and nothing but grass within two cells of where the path steps onto a bridge, which it
//   reaches and leaves over two straight cells of path.
// - Kerbs (kKerb) border the islands and line the path and its bridges wherever a drop lies
//   beside it: a quarter above the highest ground beside them, just too high to walk over. Only
//   a screen against a turret's lasers stands higher, within the turret's reach and away from
//   the camera's side of the path.
// - Ball spawners (decor 4) stand on flat open ground, with no water, void, kerb or drop within
//   three cells; wherever the creature stands on the path one of them (among the first ten the
//   board's scan finds, the only ones that throw) is within throwing range, and one stands on the
//   exit's island.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/balls.h"
#include "game/world.h"

inline constexpr int32_t kPathPaving = 19;
inline constexpr int32_t kPathRamps[4] = {3, 5, 7, 9};
inline constexpr int32_t kBridge = 22;
inline constexpr int32_t kKerb = 20;
inline constexpr int32_t kPathMarkers[2] = {5, 6};

inline constexpr bool IsPathPiece(int32_t piece) {
  if (piece == kPathPaving || piece == kBridge) return true;
  for (int32_t ramp : kPathRamps)
    if (piece == ramp) return true;
  return false;
}

// True when every point of cell (x, z) is within the throwing reach of the spawner on cell
// (sx, sz).
inline bool SpawnerReachesCell(int sx, int sz, int x, int z) {
  const double dx = std::max(std::abs(x - sx - 0.5), std::abs(x + 1 - sx - 0.5));
  const double dz = std::max(std::abs(z - sz - 0.5), std::abs(z + 1 - sz - 0.5));
  return std::hypot(dx, dz) < kSpawnerReach;
}

inline bool IsPathCell(const TLevelBlock& level, int x, int z) {
  if (x < 0 || z < 0 || x >= kBoardSize || z >= kBoardSize) return false;
  const TBoardCell& c = level.Board[x][z];
  return c.Height > 0 && IsPathPiece(c.Piece);
}

// A path cell with the neighbour it was first reached from (the start cell with itself).
struct TPathStep {
  TCell At, From;
};

// The path cells joined to the start cell, in the order a search outward from it meets them
// (the neighbours of a cell west, east, north, south); empty when the start is no path cell.
inline std::vector<TPathStep> JoinedPathCells(const TLevelBlock& level, TCell start) {
  std::vector<TPathStep> steps;
  if (!IsPathCell(level, start.X, start.Z)) return steps;
  std::array<bool, kBoardSize * kBoardSize> met{};
  met[start.X * kBoardSize + start.Z] = true;
  steps.push_back({start, start});
  for (size_t i = 0; i < steps.size(); ++i)
    for (const TCell d : {TCell{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const TCell n{steps[i].At.X + d.X, steps[i].At.Z + d.Z};
      if (!IsPathCell(level, n.X, n.Z) || met[n.X * kBoardSize + n.Z]) continue;
      met[n.X * kBoardSize + n.Z] = true;
      steps.push_back({n, steps[i].At});
    }
  return steps;
}
