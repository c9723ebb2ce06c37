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
//   before it; the path reaches them from the south (higher z). The teleport is the paving cell
//   just north of them (z - 1), as low as the scales. They are the only two sunk paving cells.
// - Markers: lantern posts (kPathMarkers) stand beside the path every few cells, on both sides,
//   one to three cells from its edge, and nowhere else.
// - Kerbs (kKerb), three quarters higher than the ground beside them and too high to walk over,
//   border the islands and line the path and its bridges wherever a drop lies beside it.

#include <cstdint>

inline constexpr int32_t kPathPaving = 19;
inline constexpr int32_t kPathRamps[4] = {3, 5, 7, 9};
inline constexpr int32_t kBridge = 22;
inline constexpr int32_t kKerb = 20;
inline constexpr int32_t kPathMarkers[2] = {5, 6};

inline constexpr bool IsPathPiece(int32_t piece) {
  return piece == kPathPaving || piece == kBridge || piece == 3 || piece == 5 || piece == 7 ||
         piece == 9;
}
