#include "tools/sample_data/level_layout.h"

#include <algorithm>

namespace {

bool IsTall(int32_t decor) {
  return decor == kFir || decor == kPalm || decor == kFir2 || decor == kLanternOrange ||
         decor == kLanternBlue;
}

// The chase camera stands a little east and two cells south of the creature: a tall model at
// (x, z) stands between it and a creature on these path cells.
bool HidesAPathCell(const TLayout& L, int x, int z) {
  for (TCellXZ c : {TCellXZ{x, z}, {x, z - 1}, {x - 1, z - 1}, {x - 1, z - 2}})
    if (L.Path.count(c)) return true;
  return false;
}

} // namespace

bool OnBoard(int x, int z) {
  return x >= 0 && z >= 0 && x < kBoardSize && z < kBoardSize;
}

bool HasGround(TLayout& L, int x, int z) {
  return OnBoard(x, z) && L.D.Cell(x, z).Height > 0 && L.D.Cell(x, z).Piece != kNoPiece;
}

void SetCell(TLayout& L, int x, int z, int32_t height, int32_t piece) {
  if (!OnBoard(x, z)) return;
  TBoardCell& c = L.D.Cell(x, z);
  c.Height = height;
  c.Piece = piece;
}

void Land(TLayout& L, int x0, int z0, int x1, int z1, const TShape& inside) {
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z)
      if (!inside || inside(x, z)) SetCell(L, x, z, L.Ground, (x + z) % 2 ? kFlatB : kFlatA);
}

void Hole(TLayout& L, int x0, int z0, int x1, int z1, const TShape& inside) {
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z)
      if (!inside || inside(x, z)) {
        SetCell(L, x, z, 0, kNoPiece);
        if (OnBoard(x, z)) L.D.Cell(x, z).Decor = kNoDecor;
      }
}

void KerbCoasts(TLayout& L) {
  std::vector<std::pair<TCellXZ, int32_t>> coast;
  for (int x = 0; x < kBoardSize; ++x)
    for (int z = 0; z < kBoardSize; ++z) {
      if (!HasGround(L, x, z) || L.D.Cell(x, z).Piece == kKerbStone) continue;
      bool shore = false;
      int32_t top = 0; // the kerb stands above the highest land beside it
      for (int ox = -1; ox <= 1; ++ox)
        for (int oz = -1; oz <= 1; ++oz) {
          if (!OnBoard(x + ox, z + oz)) continue;
          shore |= !HasGround(L, x + ox, z + oz);
          if (HasGround(L, x + ox, z + oz)) top = std::max(top, L.D.Cell(x + ox, z + oz).Height);
        }
      if (shore) coast.push_back({{x, z}, top + 3});
    }
  for (auto [c, top] : coast) SetCell(L, c.first, c.second, top, kKerbStone);
}

void Kerb(TLayout& L, int x0, int z0, int x1, int z1) {
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) SetCell(L, x, z, L.Ground + 3, kKerbStone);
}

void CutCorners(TLayout& L, int x0, int z0, int x1, int z1) {
  const int32_t h = L.Ground + 3;
  SetCell(L, x0, z0, h, kHalfHighSum);
  SetCell(L, x1, z0, h, kHalfXBelowZ);
  SetCell(L, x0, z1, h, kHalfXAboveZ);
  SetCell(L, x1, z1, h, kHalfLowSum);
}

void Terrace(TLayout& L, int x0, int z0, int x1, int z1, unsigned rampSides, int steps) {
  const int32_t top = L.Ground + 2 * steps + 2, slope = top - 1;
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) SetCell(L, x, z, top, (x + z) % 2 ? kFlatB : kFlatA);
  for (int z = z0; z <= z1; ++z) {
    if (rampSides & kWest) SetCell(L, x0 - 1, z, slope, kRampHighXHigh);
    if (rampSides & kEast) SetCell(L, x1 + 1, z, slope, kRampHighXLow);
  }
  for (int x = x0; x <= x1; ++x) {
    if (rampSides & kNorth) SetCell(L, x, z0 - 1, slope, kRampHighZHigh);
    if (rampSides & kSouth) SetCell(L, x, z1 + 1, slope, kRampHighZLow);
  }
  auto corner = [&](unsigned sides, int x, int z, int32_t piece) {
    if ((rampSides & sides) == sides) SetCell(L, x, z, slope, piece);
  };
  corner(kWest | kNorth, x0 - 1, z0 - 1, kCornerHighXHighZHigh);
  corner(kEast | kNorth, x1 + 1, z0 - 1, kCornerHighXLowZHigh);
  corner(kWest | kSouth, x0 - 1, z1 + 1, kCornerHighXHighZLow);
  corner(kEast | kSouth, x1 + 1, z1 + 1, kCornerHighXLowZLow);
}

bool Decor(TLayout& L, int x, int z, int32_t decor) {
  if (!HasGround(L, x, z) || L.Path.count({x, z}) || (IsTall(decor) && HidesAPathCell(L, x, z)))
    return false;
  L.D.Cell(x, z).Decor = decor;
  return true;
}

void Decor(TLayout& L, std::initializer_list<TCellXZ> cells, int32_t decor) {
  for (auto [x, z] : cells) Decor(L, x, z, decor);
}

void Thorns(TLayout& L, int x0, int z0, int x1, int z1) {
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) SetCell(L, x, z, L.D.Cell(x, z).Height, kThorn);
}

void Unit(TLayout& L, int32_t kind, int x, int z, int32_t data) {
  L.D.Units.push_back(LevelUnit(kind, x + 0.5f, z + 0.5f, data));
}

void Bonus(TLayout& L, int32_t kind, int x, int z) {
  const TColor4 colour = kind == 6 ? TColor4{1, 0.7f, 0.5f, 1} : TColor4{1, 1, 1, 1};
  L.D.Bonuses.push_back(LevelBonus(kind, x + 0.5f, z + 0.5f, colour));
}

TShape Disc(int cx, int cz, int radius) {
  return [=](int x, int z) {
    return (x - cx) * (x - cx) + (z - cz) * (z - cz) <= radius * radius + radius;
  };
}

TShape Octagon(int x0, int z0, int x1, int z1, int cut) {
  return [=](int x, int z) {
    const int dx = std::min(x - x0, x1 - x), dz = std::min(z - z0, z1 - z);
    return dx >= 0 && dz >= 0 && dx + dz >= cut;
  };
}
