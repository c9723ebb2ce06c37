#include "tools/sample_data/level_layout.h"

void SetCell(TLevelDescription& d, int x, int z, int32_t height, int32_t piece, int32_t decor) {
  TBoardCell& c = d.Cell(x, z);
  c.Height = height;
  c.Piece = piece;
  c.Decor = decor;
}

void Ground(TLevelDescription& d, int x0, int z0, int x1, int z1, int32_t height, int32_t a,
            int32_t b) {
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) SetCell(d, x, z, height, (x + z) % 2 ? b : a);
}

void Terrace(TLevelDescription& d, int x0, int z0, int x1, int z1, int32_t groundHeight) {
  const int32_t top = groundHeight + 2, slope = groundHeight + 1;
  Ground(d, x0, z0, x1, z1, top, kFlatC, kFlatD);
  for (int z = z0; z <= z1; ++z) {
    SetCell(d, x0 - 1, z, slope, z % 2 ? kRampHighXHigh : kRampHighXHigh + 1);
    SetCell(d, x1 + 1, z, slope, z % 2 ? kRampHighXLow : kRampHighXLow + 1);
  }
  for (int x = x0; x <= x1; ++x)
    SetCell(d, x, z0 - 1, slope, x % 2 ? kRampHighZHigh : kRampHighZHigh + 1);
  SetCell(d, x0 - 1, z0 - 1, slope, kCornerHighXHighZHigh);
  SetCell(d, x1 + 1, z0 - 1, slope, kCornerHighXLowZHigh);
}

void Bridge(TLevelDescription& d, int x0, int z0, int x1, int z1, int32_t height) {
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) SetCell(d, x, z, height, kBridge);
}

void Wall(TLevelDescription& d, int x0, int z0, int x1, int z1, int32_t height) {
  Ground(d, x0, z0, x1, z1, height + 3, kFlatC, kFlatD);
}

void Rim(TLevelDescription& d, int x0, int z0, int x1, int z1, int32_t height) {
  Wall(d, x0, z0, x1, z0, height);
  Wall(d, x0, z1, x1, z1, height);
  Wall(d, x0, z0, x0, z1, height);
  Wall(d, x1, z0, x1, z1, height);
}

void Hole(TLevelDescription& d, int x0, int z0, int x1, int z1) {
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) SetCell(d, x, z, 0, kNoPiece);
}

void CutCorners(TLevelDescription& d, int x0, int z0, int x1, int z1, int32_t height) {
  SetCell(d, x0, z0, height, kHalfHighSum);
  SetCell(d, x1, z0, height, kHalfXBelowZ);
  SetCell(d, x0, z1, height, kHalfXAboveZ);
  SetCell(d, x1, z1, height, kHalfLowSum);
}

void Decor(TLevelDescription& d, int x, int z, int32_t decor) {
  d.Cell(x, z).Decor = decor;
}
