#pragma once
// Painting level boards: ground areas, raised rims, terraces with ramps and corner slopes,
// bridges with rails, cut corners, thorns and decoration.

#include "tools/writers/level_writer.h"

// Piece kinds of the board.
enum TPiece : int32_t {
  kNoPiece = 0,
  kFlatA = 1,
  kFlatB = 2,
  kRampHighXLow = 3,
  kRampHighXHigh = 5,
  kRampHighZHigh = 7,
  kRampHighZLow = 9,
  kCornerHighXLowZHigh = 11,
  kCornerHighXHighZHigh = 13,
  kCornerHighXHighZLow = 15,
  kCornerHighXLowZLow = 17,
  kFlatC = 19,
  kFlatD = 20,
  kThorn = 21,
  kBridge = 22,
  kHalfLowSum = 23,
  kHalfXAboveZ = 24,
  kHalfHighSum = 25,
  kHalfXBelowZ = 26,
};

enum TDecor : int32_t {
  kNoDecor = 0,
  kFir = 1,
  kPalm = 2,
  kFir2 = 3,
  kSpawner = 4,
  kLanternOrange = 5,
  kLanternBlue = 6,
  kBarrel = 7,
  kGrass = 8,
  kGrass2 = 9,
};

void SetCell(TLevelDescription& d, int x, int z, int32_t height, int32_t piece,
             int32_t decor = kNoDecor);
// Flat ground over x0..x1, z0..z1 (inclusive) in a checkerboard of the pair (a, b).
void Ground(TLevelDescription& d, int x0, int z0, int x1, int z1, int32_t height,
            int32_t a = kFlatA, int32_t b = kFlatB);
// A terrace one step (two quarter units) above the ground around it, over x0..x1, z0..z1, with
// ramps on its west, east and south sides and corner slopes joining them; its north side is a
// half-unit drop.
void Terrace(TLevelDescription& d, int x0, int z0, int x1, int z1, int32_t groundHeight);
// Bridge pieces over x0..x1 at rows z0..z1.
void Bridge(TLevelDescription& d, int x0, int z0, int x1, int z1, int32_t height);
// A raised block (three quarter units above height) over x0..x1, z0..z1: too high to walk or
// run over, even from a terrace's top.
void Wall(TLevelDescription& d, int x0, int z0, int x1, int z1, int32_t height);
// A raised border on the outermost cells of x0..x1, z0..z1.
void Rim(TLevelDescription& d, int x0, int z0, int x1, int z1, int32_t height);
// An empty area (water or void, by the level) over x0..x1, z0..z1.
void Hole(TLevelDescription& d, int x0, int z0, int x1, int z1);
// Half-cell blocks at the four corners of an area, solid toward its inside.
void CutCorners(TLevelDescription& d, int x0, int z0, int x1, int z1, int32_t height);
void Decor(TLevelDescription& d, int x, int z, int32_t decor);
