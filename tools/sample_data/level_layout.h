#pragma once
// Painting level boards: land in shapes, the kerbs along its coasts, terraces with ramps, holes
// (water or void, by the level), decoration and units. The path and the exit are painted over
// the land afterwards (level_route.h).

#include <functional>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "tools/sample_data/level_path.h"
#include "tools/writers/level_writer.h"

// Piece kinds of the board. The paving ramps (odd kinds 3..9) belong to the path; the land's own
// slopes use the even member of each pair, which draws with the ground's textures.
enum TPiece : int32_t {
  kNoPiece = 0,
  kFlatA = 1,
  kFlatB = 2,
  kPavedRampHighXLow = 3,
  kRampHighXLow = 4,
  kPavedRampHighXHigh = 5,
  kRampHighXHigh = 6,
  kPavedRampHighZHigh = 7,
  kRampHighZHigh = 8,
  kPavedRampHighZLow = 9,
  kRampHighZLow = 10,
  kCornerHighXLowZHigh = 12,
  kCornerHighXHighZHigh = 13,
  kCornerHighXHighZLow = 16,
  kCornerHighXLowZLow = 17,
  kPaving = kPathPaving,
  kKerbStone = kKerb,
  kThorn = 21,
  kBridgeDeck = kBridge,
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

using TCellXZ = std::pair<int, int>;
using TShape = std::function<bool(int x, int z)>;

// A level board being painted, with what the painting needs to remember.
struct TLayout {
  TLevelDescription D;
  int32_t Ground = 4;   // the land's height in quarter units
  TCellXZ Start{0, 0};  // the start cell: the path's first cell
  TCellXZ Scales{0, 0}; // the path's last cell
  // The path's cells, scales and teleport included: no tall decoration may stand between the
  // chase camera and a creature on them.
  std::set<TCellXZ> Path;
};

bool OnBoard(int x, int z);
bool HasGround(TLayout& L, int x, int z);

void SetCell(TLayout& L, int x, int z, int32_t height, int32_t piece);
// Flat land at the ground's height in its checkerboard, over x0..x1, z0..z1 (inclusive) or the
// cells of a shape there.
void Land(TLayout& L, int x0, int z0, int x1, int z1, const TShape& inside = {});
// An empty area (water or void, by the level) over the cells of a shape.
void Hole(TLayout& L, int x0, int z0, int x1, int z1, const TShape& inside = {});
// A kerb stands a quarter above the highest ground beside it: just more than the creature steps
// up at its top speed, so that it stops a walk and hides as little as it can. A screen against
// a turret's lasers, which fly higher, rises three quarters.
inline constexpr int32_t kKerbRise = 1, kLaserScreenRise = 3;
// The highest point, in quarter units, of the ground around a cell (kerbs aside) where it
// touches the cell.
int32_t HighestBeside(TLayout& L, int x, int z);
// A kerb on every land cell beside a hole (also diagonally): the islands' coasts.
void KerbCoasts(TLayout& L);
// A kerb over x0..x1, z0..z1, rise quarters above the land there.
void Kerb(TLayout& L, int x0, int z0, int x1, int z1, int32_t rise = kKerbRise);
// Half-cell kerbs at the corners of an area, solid toward its inside.
void CutCorners(TLayout& L, int x0, int z0, int x1, int z1);

enum TSide : unsigned { kWest = 1, kEast = 2, kNorth = 4, kSouth = 8 };
// A terrace half a unit above the land around it over x0..x1, z0..z1, with ramps outside the
// given sides (corner slopes where two of them meet); the other sides drop half a unit. Steps
// counts the terraces below it: 1 for a terrace on a terrace.
void Terrace(TLayout& L, int x0, int z0, int x1, int z1, unsigned rampSides, int steps = 0);

// Decoration, refused (false) where it would hide the creature on the path or narrow the way:
// the tall kinds (trees, palms, lanterns, barrels) within two cells of the path on the chase
// camera's side (east and south of it), a lantern right beside the path, and anything but grass
// within two cells of where the path steps onto a bridge or right beside another decoration
// but grass. DecorFits tells without placing it.
bool DecorFits(TLayout& L, int x, int z, int32_t decor);
bool Decor(TLayout& L, int x, int z, int32_t decor);
// The same decoration on each of the cells, in their order.
void Decor(TLayout& L, std::initializer_list<TCellXZ> cells, int32_t decor);
void Thorns(TLayout& L, int x0, int z0, int x1, int z1);

void Unit(TLayout& L, int32_t kind, int x, int z, int32_t data = 0);
void Bonus(TLayout& L, int32_t kind, int x, int z);

// Shapes.
TShape Disc(int cx, int cz, int radius);
TShape Octagon(int x0, int z0, int x1, int z1, int cut);
