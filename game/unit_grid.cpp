#include "game/unit_grid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/board.h"
#include "game/form.h"

namespace {

// A unit passes when Distance < 2 Radius; a unit that far away along x or z can pass only
// within this factor of 2 Radius (the distance is rounded to float), and the grid adds it
// as a margin.
constexpr double kReachMargin = 1.001;

int32_t FiledCount(const TWorld& w) {
  return std::min(w.UnitCount, kUnitSlots - 1);
}

// floor(v / kCellSize) limited to the grid; NaN files at 0.
int CellIndex(double v) {
  const double c = v / TUnitGrid::kCellSize;
  if (!(c >= 1)) return 0;
  if (c >= TUnitGrid::kCells - 1) return TUnitGrid::kCells - 1;
  return static_cast<int>(c);
}

// The exact test of FindUnitNearOffset, after cheap rejections that decide only where the
// extended-precision distance would give the same answer.
bool Near(const TUnit& u, const TVec3& q) {
  if (u.Active != 1 || u.Alive != 1) return false;
  const float twice = 2 * u.Radius;
  const double limit = twice * kReachMargin;
  if (std::fabs(static_cast<double>(u.Pos.x) - q.x) > limit ||
      std::fabs(static_cast<double>(u.Pos.z) - q.z) > limit ||
      std::fabs(static_cast<double>(u.Pos.y) - q.y) > limit)
    return false;
  return Distance(u.Pos, q) < twice;
}

void File(TUnitGrid& grid, const TWorld& w, int32_t i) {
  const TUnit& u = w.Units[i];
  grid.CellOf[i] = TUnitGrid::kNone;
  // A point off the board's finite range is never near anything.
  if (!std::isfinite(u.Pos.x) || !std::isfinite(u.Pos.z)) return;
  const double reach = 2 * u.Radius * kReachMargin;
  if (!(reach <= TUnitGrid::kCellSize)) {
    grid.Wide[grid.WideCount++] = static_cast<int16_t>(i);
    return;
  }
  grid.Reach = std::max(grid.Reach, reach);
  const int cell = CellIndex(u.Pos.x) * TUnitGrid::kCells + CellIndex(u.Pos.z);
  grid.CellOf[i] = static_cast<int16_t>(cell);
  grid.Next[i] = grid.Head[cell];
  grid.Head[cell] = static_cast<int16_t>(i);
}

void Unfile(TUnitGrid& grid, int32_t i) {
  const int16_t cell = grid.CellOf[i];
  if (cell != TUnitGrid::kNone) {
    int16_t* link = &grid.Head[cell];
    while (*link != i) link = &grid.Next[*link];
    *link = grid.Next[i];
    return;
  }
  int16_t* end = grid.Wide + grid.WideCount;
  int16_t* at = std::find(grid.Wide, end, static_cast<int16_t>(i));
  if (at != end) {
    *at = end[-1];
    grid.WideCount -= 1;
  }
}

int32_t FindThroughGrid(TUnitGrid& grid, const TWorld& w, int32_t a, const TVec3& offset) {
  if (grid.Count != FiledCount(w)) BuildUnitGrid(grid, w);
  const TVec3& pa = w.Units[a].Pos;
  const TVec3 q{pa.x + offset.x, pa.y + offset.y, pa.z + offset.z};
  if (!std::isfinite(q.x) || !std::isfinite(q.z)) return FindUnitNearOffset(w, a, offset);
  int32_t best = kUnitSlots;
  auto consider = [&](int32_t i) {
    if (i < best && i != a && Near(w.Units[i], q)) best = i;
  };
  const int x0 = CellIndex(q.x - grid.Reach), x1 = CellIndex(q.x + grid.Reach);
  const int z0 = CellIndex(q.z - grid.Reach), z1 = CellIndex(q.z + grid.Reach);
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z)
      for (int16_t i = grid.Head[x * TUnitGrid::kCells + z]; i != TUnitGrid::kNone;
           i = grid.Next[i])
        consider(i);
  for (int32_t k = 0; k < grid.WideCount; ++k) consider(grid.Wide[k]);
  return best == kUnitSlots ? 0 : best;
}

} // namespace

void BuildUnitGrid(TUnitGrid& grid, const TWorld& w) {
  std::fill(std::begin(grid.Head), std::end(grid.Head), TUnitGrid::kNone);
  grid.Live = true;
  grid.Count = FiledCount(w);
  grid.Reach = 0;
  grid.WideCount = 0;
  for (int32_t i = 1; i <= grid.Count; ++i) File(grid, w, i);
}

void RefileUnit(TUnitGrid& grid, const TWorld& w, int32_t i) {
  if (grid.Count != FiledCount(w)) {
    BuildUnitGrid(grid, w);
    return;
  }
  if (i < 1 || i > grid.Count) return;
  Unfile(grid, i);
  File(grid, w, i);
}

int32_t FindUnitNearOffset(Tvform& f, int32_t a, const TVec3& offset) {
  if (!f.UnitGrid.Live) return FindUnitNearOffset(*f.World, a, offset);
  return FindThroughGrid(f.UnitGrid, *f.World, a, offset);
}

bool UnitNearOffset(Tvform& f, int32_t a, const TVec3& offset) {
  return FindUnitNearOffset(f, a, offset) != 0;
}

TUnitPassGrid::TUnitPassGrid(Tvform& f) : f_(f) {
  BuildUnitGrid(f.UnitGrid, *f.World);
}

TUnitPassGrid::~TUnitPassGrid() {
  f_.UnitGrid.Live = false;
}

void TUnitPassGrid::Stepped(int32_t i) {
  RefileUnit(f_.UnitGrid, *f_.World, i);
}
