/*
 * Moves each checkpoint to the centre of the nearest open cell, by trying the cells in a square
 * around its planned spot. A cell is open when its surroundings are clear and its surface meets
 * its four neighbours' without a step. This reads pieces and decorations as they stand, so later
 * painting can spoil the result.
 */
#include "tools/sample_data/level_checkpoints.h"

#include <cmath>

#include "game/board.h"

namespace {

constexpr int32_t kCheckpoint = 4;
constexpr int kSearch = 6; // cells around the planned spot searched for open ground

bool Clear(TLayout& L, int x, int z) {
  if (!HasGround(L, x, z)) return false;
  const TBoardCell& c = L.D.Cell(x, z);
  // The bound shuts out the half-cell kerbs, which are numbered from kHalfLowSum up.
  return c.Piece != kKerbStone && c.Piece != kThorn && c.Piece < kHalfLowSum &&
         (c.Decor == kNoDecor || c.Decor == kGrass || c.Decor == kGrass2);
}

// The ground just inside the middle of a cell's edge (0 west, 1 east, 2 north, 3 south).
bool EdgeHeight(TLayout& L, int x, int z, int edge, float& height) {
  static const float kAt[4][2] = {{0.02f, 0.5f}, {0.98f, 0.5f}, {0.5f, 0.02f}, {0.5f, 0.98f}};
  const TBoardCell& c = L.D.Cell(x, z);
  return PieceSurface(c.Piece, c.Height / 4.0f, kAt[edge][0], kAt[edge][1], height);
}

bool Open(TLayout& L, int x, int z) {
  for (int ox = -1; ox <= 1; ++ox)
    for (int oz = -1; oz <= 1; ++oz)
      if (!Clear(L, x + ox, z + oz)) return false;
  // facing names the neighbour's edge that touches edge e: a cell's west edge (0) meets its
  // western neighbour's east edge (1).
  const int dx[4] = {-1, 1, 0, 0}, dz[4] = {0, 0, -1, 1}, facing[4] = {1, 0, 3, 2};
  for (int e = 0; e < 4; ++e) {
    float here = 0, there = 0;
    if (!EdgeHeight(L, x, z, e, here) || !EdgeHeight(L, x + dx[e], z + dz[e], facing[e], there) ||
        std::abs(here - there) > 0.01f)
      return false;
  }
  return true;
}

} // namespace

void OpenCheckpoints(TLayout& L) {
  for (TBonus& b : L.D.Bonuses) {
    if (b.Kind != kCheckpoint) continue;
    const int px = int(b.Pos.x), pz = int(b.Pos.z);
    int bestX = px, bestZ = pz, best = -1;
    for (int x = px - kSearch; x <= px + kSearch; ++x)
      for (int z = pz - kSearch; z <= pz + kSearch; ++z) {
        const int d = (x - px) * (x - px) + (z - pz) * (z - pz);
        // The strict comparison keeps the first of equally near cells, the one with the lower x,
        // then the lower z. If none is open, the checkpoint stays in its planned cell.
        if ((best < 0 || d < best) && Open(L, x, z)) {
          best = d;
          bestX = x;
          bestZ = z;
        }
      }
    b.Pos.x = bestX + 0.5f;
    b.Pos.z = bestZ + 0.5f;
  }
}
