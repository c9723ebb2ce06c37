/*
 * Paints a level board by overwriting cells of the shared TLayout, so the order of calls decides
 * what remains. Land, holes and terraces set heights and pieces; KerbCoasts then reads them to
 * find the shores and the kerb heights. Decorations are checked against the board and L.Path as
 * they are at that moment, so the path has to be laid before them. Units and bonuses are simply
 * appended to the level's lists, without looking at the cells.
 */
#include "tools/sample_data/level_layout.h"

#include <algorithm>
#include <cmath>

#include "game/board.h"

namespace {

bool IsTall(int32_t decor) {
  return decor == kFir || decor == kPalm || decor == kFir2 || decor == kLanternOrange ||
         decor == kLanternBlue || decor == kBarrel;
}

bool IsLantern(int32_t decor) {
  return decor == kLanternOrange || decor == kLanternBlue;
}

// The chase camera stands east of the creature and farther south: a tall model at (x, z) stands
// on the camera's side of a path cell up to two cells west or north of it.
bool OnTheCameraSide(const TLayout& L, int x, int z) {
  // With a path cell at (10, 10), a tall model is refused at (12, 10) and (11, 12) but not at (9,
  // 10).
  for (int ox = 0; ox <= 2; ++ox)
    for (int oz = 0; oz <= 2; ++oz)
      if ((ox || oz) && L.Path.count({x - ox, z - oz})) return true;
  return false;
}

bool BesideThePath(const TLayout& L, int x, int z, int reach) {
  for (int ox = -reach; ox <= reach; ++ox)
    for (int oz = -reach; oz <= reach; ++oz)
      if (L.Path.count({x + ox, z + oz})) return true;
  return false;
}

bool Blocks(int32_t decor) {
  return decor != kNoDecor && decor != kGrass && decor != kGrass2;
}

bool IsKerbPiece(int32_t piece) {
  return piece == kKerbStone || piece >= kHalfLowSum;
}

// Another obstacle stands on a neighbouring cell: a decoration that stops the creature, or a
// kerb unless this cell is one too (a post on a rim is part of it). The two would leave a gap
// the creature cannot pass, a corner it sticks in.
bool NextToAnother(TLayout& L, int x, int z) {
  const bool onARim = IsKerbPiece(L.D.Cell(x, z).Piece);
  for (int ox = -1; ox <= 1; ++ox)
    for (int oz = -1; oz <= 1; ++oz) {
      // The board check must come before the cell is read, since cells at the border have
      // neighbours outside it.
      if ((!ox && !oz) || !OnBoard(x + ox, z + oz)) continue;
      const TBoardCell& c = L.D.Cell(x + ox, z + oz);
      if (Blocks(c.Decor) || (!onARim && c.Height > 0 && IsKerbPiece(c.Piece))) return true;
    }
  return false;
}

// Within two cells of a path cell on land where the path steps onto a bridge.
bool ByABridgeMouth(TLayout& L, int x, int z) {
  for (int ox = -2; ox <= 2; ++ox)
    for (int oz = -2; oz <= 2; ++oz) {
      const int mx = x + ox, mz = z + oz;
      // Looking in L.Path first means that only cells of the path are read from the board here.
      if (!L.Path.count({mx, mz}) || L.D.Cell(mx, mz).Piece == kBridgeDeck) continue;
      for (auto [dx, dz] : {TCellXZ{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        if (L.Path.count({mx + dx, mz + dz}) && L.D.Cell(mx + dx, mz + dz).Piece == kBridgeDeck)
          return true;
    }
  return false;
}

} // namespace

// Returns 0 when no neighbour counts. Heights come from the surface at the touching corners rather
// than from the cell's stored height, because a sloping piece is not equally high at all of them.
int32_t HighestBeside(TLayout& L, int x, int z) {
  int32_t highest = 0;
  for (int ox = -1; ox <= 1; ++ox)
    for (int oz = -1; oz <= 1; ++oz) {
      const int nx = x + ox, nz = z + oz;
      if ((!ox && !oz) || !HasGround(L, nx, nz) || L.D.Cell(nx, nz).Piece == kKerbStone) continue;
      const TBoardCell& c = L.D.Cell(nx, nz);
      // The corners of the neighbour that touch this cell: its facing edge or corner.
      for (float fx : {0.0f, 1.0f})
        for (float fz : {0.0f, 1.0f}) {
          float surface = 0;
          // A western neighbour counts only with its two eastern corners, a diagonal one only with
          // the single corner it shares.
          if ((ox && fx != (ox < 0 ? 1.0f : 0.0f)) || (oz && fz != (oz < 0 ? 1.0f : 0.0f)) ||
              !PieceSurface(c.Piece, c.Height / 4.0f, fx, fz, surface))
            continue;
          highest = std::max(highest, static_cast<int32_t>(std::lround(surface * 4)));
        }
    }
  return highest;
}

bool OnBoard(int x, int z) {
  return x >= 0 && z >= 0 && x < kBoardSize && z < kBoardSize;
}

// A height of 0 or no piece makes a cell a hole. Cells off the board have no ground either, so
// callers can ask about neighbours without checking first.
bool HasGround(TLayout& L, int x, int z) {
  return OnBoard(x, z) && L.D.Cell(x, z).Height > 0 && L.D.Cell(x, z).Piece != kNoPiece;
}

// Cells off the board are skipped silently. The decoration is left as it was, which is why Hole
// clears it separately.
void SetCell(TLayout& L, int x, int z, int32_t height, int32_t piece) {
  if (!OnBoard(x, z)) return;
  TBoardCell& c = L.D.Cell(x, z);
  c.Height = height;
  c.Piece = piece;
}

// An empty shape means the whole rectangle. The checkerboard follows the board's coordinates, not
// the rectangle's corner, so overlapping or adjoining lands continue one pattern.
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
  // The kerbs are collected first and placed afterwards: HighestBeside skips kerb stones, so
  // placing them during the scan would change the heights found for the cells after them.
  std::vector<std::pair<TCellXZ, int32_t>> coast;
  for (int x = 0; x < kBoardSize; ++x)
    for (int z = 0; z < kBoardSize; ++z) {
      // Kerb stones already there keep their own height.
      if (!HasGround(L, x, z) || L.D.Cell(x, z).Piece == kKerbStone) continue;
      bool shore = false;
      for (int ox = -1; ox <= 1; ++ox)
        for (int oz = -1; oz <= 1; ++oz)
          shore |= OnBoard(x + ox, z + oz) && !HasGround(L, x + ox, z + oz);
      if (shore) coast.push_back({{x, z}, HighestBeside(L, x, z) + kKerbRise});
    }
  for (auto [c, top] : coast) SetCell(L, c.first, c.second, top, kKerbStone);
}

void Kerb(TLayout& L, int x0, int z0, int x1, int z1, int32_t rise) {
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) SetCell(L, x, z, L.Ground + rise, kKerbStone);
}

void CutCorners(TLayout& L, int x0, int z0, int x1, int z1) {
  const int32_t h = L.Ground + kKerbRise;
  SetCell(L, x0, z0, h, kHalfHighSum);
  // The solid half faces the inside of the area: at the low x, low z corner that is the half where
  // x and z are high.
  SetCell(L, x1, z0, h, kHalfXBelowZ);
  SetCell(L, x0, z1, h, kHalfXAboveZ);
  SetCell(L, x1, z1, h, kHalfLowSum);
}

void Terrace(TLayout& L, int x0, int z0, int x1, int z1, unsigned rampSides, int steps) {
  // With the ground at 4, a terrace with steps 0 is 6 high and its slopes 5; one with steps 1 is 8
  // and its slopes 7, halfway up from the terrace below.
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
    // Both sides must have ramps; otherwise the corner cell keeps what it had.
    if ((rampSides & sides) == sides) SetCell(L, x, z, slope, piece);
  };
  corner(kWest | kNorth, x0 - 1, z0 - 1, kCornerHighXHighZHigh);
  corner(kEast | kNorth, x1 + 1, z0 - 1, kCornerHighXLowZHigh);
  corner(kWest | kSouth, x0 - 1, z1 + 1, kCornerHighXHighZLow);
  corner(kEast | kSouth, x1 + 1, z1 + 1, kCornerHighXLowZLow);
}

// Only decorations that block are tested against bridges and other obstacles, so grass needs just
// ground off the path.
bool DecorFits(TLayout& L, int x, int z, int32_t decor) {
  return !(!HasGround(L, x, z) || L.Path.count({x, z}) ||
           (IsTall(decor) && OnTheCameraSide(L, x, z)) ||
           (IsLantern(decor) && BesideThePath(L, x, z, 1)) ||
           (Blocks(decor) && (ByABridgeMouth(L, x, z) || NextToAnother(L, x, z))));
}

bool Decor(TLayout& L, int x, int z, int32_t decor) {
  if (!DecorFits(L, x, z, decor)) return false;
  L.D.Cell(x, z).Decor = decor;
  return true;
}

// Refusals are passed over without notice. Each one placed counts against the next, so of two
// blocking decorations on adjoining cells only the earlier can stand.
void Decor(TLayout& L, std::initializer_list<TCellXZ> cells, int32_t decor) {
  for (auto [x, z] : cells) Decor(L, x, z, decor);
}

// Only the piece changes; the height stays, so thorns follow the land they are laid on and a hole
// remains a hole.
void Thorns(TLayout& L, int x0, int z0, int x1, int z1) {
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) SetCell(L, x, z, L.D.Cell(x, z).Height, kThorn);
}

// The half puts the unit in the middle of its cell.
void Unit(TLayout& L, int32_t kind, int x, int z, int32_t data) {
  L.D.Units.push_back(LevelUnit(kind, x + 0.5f, z + 0.5f, data));
}

void Bonus(TLayout& L, int32_t kind, int x, int z) {
  const TColor4 colour = kind == 6 ? TColor4{1, 0.7f, 0.5f, 1} : TColor4{1, 1, 1, 1};
  L.D.Bonuses.push_back(LevelBonus(kind, x + 0.5f, z + 0.5f, colour));
}

TShape Disc(int cx, int cz, int radius) {
  return [=](int x, int z) {
    // Adding the radius comes close to a circle of radius + 0.5 and avoids single-cell tips: with
    // radius 9 the limit is 90, so the offset (9, 3) is in and (9, 4), at 97, is out.
    return (x - cx) * (x - cx) + (z - cz) * (z - cz) <= radius * radius + radius;
  };
}

TShape Octagon(int x0, int z0, int x1, int z1, int cut) {
  return [=](int x, int z) {
    // Distances to the nearer edge on each axis, negative outside the rectangle. A cut of 3 drops
    // the cells whose distances add up to 0, 1 or 2, six at each corner of a large enough area.
    const int dx = std::min(x - x0, x1 - x), dz = std::min(z - z0, z1 - z);
    return dx >= 0 && dz >= 0 && dx + dz >= cut;
  };
}
