#include "game/board.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>
#include <limits>
#include <numbers>

#include "engine/delphi_math.h"
#include "game/distance_compare.h"
#include "game/form.h"
#include "game/level_exit.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The cell under a point (edge cells off the board) and the point's place inside it. The
// geometry is worked out in double and rounded to float only where a height is handed back, so
// a point resting on a rounded-down height still lies inside the solid.
// scales and closedTeleport: the cell is the scales cell, the teleport cell while it is closed.
struct TCellPoint {
  int cx, cz;
  double fx, fz;
  const TBoardCell* cell;
  double h;
  bool scales, closedTeleport;
};

// Trunc of a float in one instruction: the conversion gives the same "integer indefinite" for
// NaN, infinities and values out of range, and every float within range truncates the same.
int32_t TruncFloat(float v) {
  return _mm_cvttss_si32(_mm_set_ss(v));
}

// clamp(Trunc(v), 0, 127) (Trunc's out-of-range value clamps to 0).
int CellIndex(float v) {
  return std::clamp(TruncFloat(v), 0, kBoardSize - 1);
}

// The cells the rules raise: the scales, and the teleport while it is closed. Looked up once
// for each probe, however many cells that reads.
struct TRaisedCells {
  int32_t scalesX, scalesZ;
  int32_t teleportX, teleportZ; // INT32_MIN (no cell) while the teleport is open
};

TRaisedCells RaisedCells(const TWorld& w) {
  const TLevelParams& p = w.Params();
  const bool closed = w.TeleportCounter < kTeleportPassable;
  return {TruncFloat(p.ScalesPos.x), TruncFloat(p.ScalesPos.z),
          closed ? TruncFloat(p.TeleportPos.x) : INT32_MIN,
          closed ? TruncFloat(p.TeleportPos.z) : INT32_MIN};
}

// The cell part of a TCellPoint; fx and fz are left for the point.
TCellPoint AtCell(const TWorld& w, const TRaisedCells& raised, int cx, int cz) {
  TCellPoint c;
  c.cx = cx;
  c.cz = cz;
  c.cell = &w.Cell(cx, cz);
  c.h = static_cast<float>(c.cell->Height / 4.0);
  c.scales = cx == raised.scalesX && cz == raised.scalesZ;
  c.closedTeleport = cx == raised.teleportX && cz == raised.teleportZ;
  return c;
}

void PlacePoint(TCellPoint& c, const TVec3& p) {
  c.fx = static_cast<double>(p.x) - c.cx;
  c.fz = static_cast<double>(p.z) - c.cz;
}

TCellPoint Locate(const TWorld& w, const TVec3& p) {
  TCellPoint c = AtCell(w, RaisedCells(w), CellIndex(p.x), CellIndex(p.z));
  PlacePoint(c, p);
  return c;
}

constexpr bool IsFlat(int32_t piece) {
  return piece == 1 || piece == 2 || (piece >= 19 && piece <= 22);
}
constexpr bool IsSloped(int32_t piece) {
  return piece >= 3 && piece <= 18;
}
constexpr bool IsHalfCell(int32_t piece) {
  return piece >= 23 && piece <= 26;
}

bool OnBlockHalf(int32_t piece, double fx, double fz) {
  switch (piece) {
  case 23:
    return fz < 1 - fx;
  case 24:
    return fx > fz;
  case 25:
    return fz > 1 - fx;
  case 26:
    return fx < fz;
  default:
    return false;
  }
}

// Where in its cell a decoration blocks.
enum class TDecorShape { None, Whole, Inner };

TDecorShape DecorShape(int32_t decor, bool enemy) {
  switch (decor) {
  case TDecorKind::FirTree:
  case TDecorKind::FirTree2:
    return TDecorShape::Whole;
  case TDecorKind::Palm:
  case TDecorKind::BallSpawner:
  case TDecorKind::LanternOrange:
    return TDecorShape::Inner;
  case TDecorKind::LanternBlue:
  case TDecorKind::Barrel:
    return enemy ? TDecorShape::None : TDecorShape::Inner;
  default:
    return TDecorShape::None;
  }
}

bool InnerPart(double fx, double fz) {
  return fx > 0.1 && fx < 0.9 && fz > 0.1 && fz < 0.9;
}

bool DecorBlocks(int32_t decor, double fx, double fz, bool enemy) {
  const TDecorShape shape = DecorShape(decor, enemy);
  return shape == TDecorShape::Whole || (shape == TDecorShape::Inner && InnerPart(fx, fz));
}

// The cells of a box probe, each CellIndex of its coordinate, side by side in 16-bit lanes:
// x0, z0 and x1, z1 under the corners, then cx, cz under the centre, twice.
class TBoxCells {
public:
  // Truncation gives INT32_MIN for NaN and values out of range; narrowing to 16 bits
  // saturates, keeping each value's side of the board, and INT32_MIN goes to -32768, which
  // clamps to 0 as it does for CellIndex. p.x + -half is p.x - half.
  TBoxCells(const TVec3& p, float half) {
    const __m128 xz = _mm_setr_ps(p.x, p.z, p.x, p.z);
    const __m128 halves = _mm_xor_ps(_mm_set1_ps(half), _mm_setr_ps(-0.0f, -0.0f, 0, 0));
    const __m128i truncated =
        _mm_packs_epi32(_mm_cvttps_epi32(_mm_add_ps(xz, halves)), _mm_cvttps_epi32(xz));
    cells_ = _mm_min_epi16(_mm_max_epi16(truncated, _mm_setzero_si128()),
                           _mm_set1_epi16(kBoardSize - 1));
  }
  int X0() const { return _mm_extract_epi16(cells_, 0); }
  int Z0() const { return _mm_extract_epi16(cells_, 1); }
  int X1() const { return _mm_extract_epi16(cells_, 2); }
  int Z1() const { return _mm_extract_epi16(cells_, 3); }
  int Cx() const { return _mm_extract_epi16(cells_, 4); }
  int Cz() const { return _mm_extract_epi16(cells_, 5); }
  // At most two cells along each axis, the centre's among them.
  bool CellByCell() const {
    const __m128i high = _mm_srli_si128(cells_, 4);   // x1, z1 first
    const __m128i centre = _mm_srli_si128(cells_, 8); // cx, cz first
    const __m128i apart =
        _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi16(cells_, centre), _mm_cmpgt_epi16(centre, high)),
                     _mm_cmpgt_epi16(_mm_sub_epi16(high, cells_), _mm_set1_epi16(1)));
    return (_mm_movemask_epi8(apart) & 0xf) == 0;
  }
  bool Same(const TEnemyBoxMemo& memo) const {
    const __m128i kept = _mm_loadu_si128(reinterpret_cast<const __m128i*>(memo.cells));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(cells_, kept)) == 0xffff;
  }
  void Keep(TEnemyBoxMemo& memo) const {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(memo.cells), cells_);
  }

private:
  __m128i cells_;
};

// The points' coordinates and cells along each axis: the centre, less half, plus half.
struct TBoxPoints {
  float xs[3], zs[3];
  int cxs[3], czs[3];
};

TBoxPoints BoxPoints(const TVec3& p, float half, const TBoxCells& cells) {
  return {{p.x, p.x - half, p.x + half},
          {p.z, p.z - half, p.z + half},
          {cells.Cx(), cells.X0(), cells.X1()},
          {cells.Cz(), cells.Z0(), cells.Z1()}};
}

// The five probe points of a box test, x and z index pairs into TBoxPoints: the centre, then
// the four corners.
constexpr int kBoxPoints[5][2] = {{0, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}};

// Hands each probe point in order to the test with its cell, each cell looked up once; stops
// at the first point the test answers true for.
template <typename Test>
bool AnyOfBox(const TWorld& w, const TBoxPoints& b, float y, const TRaisedCells& raised,
              Test test) {
  TCellPoint cells[5];
  int known = 0;
  for (const auto& [ix, iz] : kBoxPoints) {
    const int cx = b.cxs[ix], cz = b.czs[iz];
    int k = 0;
    while (k < known && (cells[k].cx != cx || cells[k].cz != cz)) ++k;
    if (k == known) cells[known++] = AtCell(w, raised, cx, cz);
    TCellPoint& c = cells[k];
    const TVec3 q{b.xs[ix], y, b.zs[iz]};
    PlacePoint(c, q);
    if (test(c, q)) return true;
  }
  return false;
}

// What a cell says of every probe point of one box that falls in it (the points share y):
// Blocked or Free for all of them, or PerPoint when where the point lies in the cell decides.
enum class TCellSays { Blocked, Free, PerPoint };

// Whether the test blocks any probe point of the box. A cell's say stands for all its points;
// the test has no effects, so the cells may be asked in any order. The usual box spans at most
// two cells along each axis, the centre's among them, and is decided cell by cell.
template <typename Says, typename Test>
bool BoxBlocked(const TWorld& w, const TVec3& p, float half, Says says, Test test) {
  const TBoxCells cells(p, half);
  const TRaisedCells raised = RaisedCells(w);
  if (!cells.CellByCell()) return AnyOfBox(w, BoxPoints(p, half, cells), p.y, raised, test);
  for (int x = cells.X0(), x1 = cells.X1(); x <= x1; ++x)
    for (int z = cells.Z0(), z1 = cells.Z1(); z <= z1; ++z) {
      const TCellSays said = says(raised, x, z);
      if (said == TCellSays::Blocked) return true;
      if (said == TCellSays::Free) continue;
      TCellPoint c = AtCell(w, raised, x, z);
      const TBoxPoints b = BoxPoints(p, half, cells);
      for (const auto& [ix, iz] : kBoxPoints) {
        if (b.cxs[ix] != x || b.czs[iz] != z) continue;
        const TVec3 q{b.xs[ix], p.y, b.zs[iz]};
        PlacePoint(c, q);
        if (test(c, q)) return true;
      }
    }
  return false;
}

// Quadrant formulas shared by the heading and the yaw; false on dx = 0. Inlined, so that the
// angle stays in a register.
[[gnu::always_inline]] inline bool QuadrantAngle(double dx, double dz, double& angle) {
  if (dx > 0 && dz > 0)
    angle = kPi / 2 + std::atan(dz / dx);
  else if (dx < 0 && dz > 0)
    angle = kPi + std::atan(-dx / dz);
  else if (dx < 0 && dz < 0)
    angle = 3 * kPi / 2 + std::atan(dz / dx);
  else if (dx > 0 && dz < 0)
    angle = std::atan(dx / -dz);
  else
    return false;
  return true;
}

// The piece surface table.
bool Surface(int32_t piece, double h, double fx, double fz, double& s) {
  const double hi = h + 0.25, lo = h - 0.25;
  switch (piece) {
  case 1:
  case 2:
  case 19:
  case 20:
  case 21:
  case 22:
    s = h;
    return true;
  case 3:
  case 4:
    s = Lerp(hi, lo, fx);
    return true;
  case 5:
  case 6:
    s = Lerp(lo, hi, fx);
    return true;
  case 7:
  case 8:
    s = Lerp(lo, hi, fz);
    return true;
  case 9:
  case 10:
    s = Lerp(hi, lo, fz);
    return true;
  case 11:
  case 12:
    s = Lerp(hi, lo, std::max(fx, 1 - fz));
    return true;
  case 13:
  case 14:
    s = Lerp(hi, lo, std::max(1 - fx, 1 - fz));
    return true;
  case 15:
  case 16:
    s = Lerp(hi, lo, std::max(1 - fx, fz));
    return true;
  case 17:
  case 18:
    s = Lerp(hi, lo, std::max(fx, fz));
    return true;
  case 23:
  case 24:
  case 25:
  case 26:
    if (!OnBlockHalf(piece, fx, fz)) return false;
    s = h;
    return true;
  default:
    return false;
  }
}

} // namespace

bool PieceSurface(int32_t piece, float h, float fx, float fz, float& surface) {
  double s;
  if (!Surface(piece, h, fx, fz, s)) return false;
  surface = static_cast<float>(s);
  return true;
}

float BoardHeightAt(const TWorld& w, const TVec3& p) {
  TCellPoint c = Locate(w, p);
  int32_t piece = c.cell->Piece;
  if (IsFlat(piece)) {
    double v = c.h;
    if (v == 0) v = w.Floor;
    if (c.scales) v += 0.1;
    if (c.closedTeleport) v += 1.4;
    return static_cast<float>(v);
  }
  double s;
  return Surface(piece, c.h, c.fx, c.fz, s) ? static_cast<float>(s) : 0.0f;
}

namespace {

// The creature's solidity, the solid top and the enemies' solidity at a point of a located cell.
bool ShapedBlockedIn(const TWorld& w, const TCellPoint& c, const TVec3& p) {
  int32_t piece = c.cell->Piece;
  bool blocked = false;
  if (IsFlat(piece)) {
    if (c.scales)
      blocked = p.y < c.h + 0.1;
    else if (c.closedTeleport)
      blocked = p.y < c.h + 1.4;
    else if (c.cell->Height == 0)
      blocked = p.y <= w.Floor;
    else
      blocked = p.y < c.h;
  } else if (IsSloped(piece)) {
    double s;
    Surface(piece, c.h, c.fx, c.fz, s);
    blocked = p.y < s;
  } else if (IsHalfCell(piece)) {
    blocked = OnBlockHalf(piece, c.fx, c.fz) && p.y < c.h;
  }
  return blocked || DecorBlocks(c.cell->Decor, c.fx, c.fz, false);
}

float SolidTopIn(const TWorld& w, const TCellPoint& c, const TVec3& p) {
  int32_t piece = c.cell->Piece;
  if (IsFlat(piece)) {
    if (c.scales) return p.y < c.h + 0.1 ? static_cast<float>(c.h + 0.1) : 0.0f;
    if (c.closedTeleport) return p.y < c.h + 1.4 ? static_cast<float>(c.h + 1.4) : 0.0f;
    if (c.cell->Height != 0) return p.y < c.h ? static_cast<float>(c.h) : 0.0f;
    return w.Floor < 0 ? static_cast<float>(w.Floor) : 0.0f;
  }
  if (IsSloped(piece)) {
    double s;
    Surface(piece, c.h, c.fx, c.fz, s);
    return p.y < s ? static_cast<float>(s) : 0.0f;
  }
  if (IsHalfCell(piece)) return OnBlockHalf(piece, c.fx, c.fz) ? static_cast<float>(c.h) : 0.0f;
  return 0.0f;
}

bool EnemyBlockedIn(const TCellPoint& c, const TVec3& p) {
  int32_t piece = c.cell->Piece;
  bool blocked = false;
  if (IsFlat(piece)) {
    if (c.scales)
      blocked = p.y < c.h + 0.1;
    else if (c.closedTeleport)
      blocked = p.y < c.h + 1.4;
    else
      blocked = p.y < c.h;
  } else if (IsSloped(piece)) {
    double s;
    Surface(piece, c.h, c.fx, c.fz, s);
    blocked = p.y < s;
  } else if (IsHalfCell(piece)) {
    blocked = true;
  }
  if (c.cell->Height == 0) blocked = true;
  return blocked || DecorBlocks(c.cell->Decor, c.fx, c.fz, true);
}

// The decoration's part of a cell's say for points the piece leaves free, as DecorShape gives
// it, read from bit masks of the decoration kinds.
TCellSays DecorSays(int32_t decor, bool enemy) {
  constexpr uint32_t whole = 1u << TDecorKind::FirTree | 1u << TDecorKind::FirTree2;
  constexpr uint32_t enemyInner =
      1u << TDecorKind::Palm | 1u << TDecorKind::BallSpawner | 1u << TDecorKind::LanternOrange;
  constexpr uint32_t inner = enemyInner | 1u << TDecorKind::LanternBlue | 1u << TDecorKind::Barrel;
  if (static_cast<uint32_t>(decor) >= 32) return TCellSays::Free;
  const uint32_t bit = 1u << decor;
  if (whole & bit) return TCellSays::Blocked;
  return (enemy ? enemyInner : inner) & bit ? TCellSays::PerPoint : TCellSays::Free;
}

// A flat cell's solid height, raised on the scales and on a closed teleport.
double FlatTop(const TBoardCell& cell, const TRaisedCells& raised, int cx, int cz) {
  const double h = static_cast<float>(cell.Height / 4.0);
  if (cx == raised.scalesX && cz == raised.scalesZ) return h + 0.1;
  if (cx == raised.teleportX && cz == raised.teleportZ) return h + 1.4;
  return h;
}

bool IsRaised(const TRaisedCells& raised, int cx, int cz) {
  return (cx == raised.scalesX && cz == raised.scalesZ) ||
         (cx == raised.teleportX && cz == raised.teleportZ);
}

// ShapedBlockedIn for all points at height y in the cell, where the piece has one answer.
TCellSays ShapedCellSays(const TWorld& w, const TRaisedCells& raised, int cx, int cz, float y) {
  const TBoardCell& cell = w.Cell(cx, cz);
  const int32_t piece = cell.Piece;
  if (IsSloped(piece) || IsHalfCell(piece)) return TCellSays::PerPoint;
  if (IsFlat(piece)) {
    const bool blocked = cell.Height == 0 && !IsRaised(raised, cx, cz)
                             ? y <= w.Floor
                             : y < FlatTop(cell, raised, cx, cz);
    if (blocked) return TCellSays::Blocked;
  }
  return DecorSays(cell.Decor, false);
}

// EnemyBlockedIn for all points at height y in the cell, where the piece has one answer.
TCellSays EnemyCellSays(const TWorld& w, const TRaisedCells& raised, int cx, int cz, float y) {
  const TBoardCell& cell = w.Cell(cx, cz);
  if (cell.Height == 0) return TCellSays::Blocked;
  const int32_t piece = cell.Piece;
  if (IsSloped(piece)) return TCellSays::PerPoint;
  if (IsHalfCell(piece)) return TCellSays::Blocked;
  if (IsFlat(piece) && y < FlatTop(cell, raised, cx, cz)) return TCellSays::Blocked;
  return DecorSays(cell.Decor, true);
}

} // namespace

bool PointBlockedShaped(const TWorld& w, const TVec3& p) {
  return ShapedBlockedIn(w, Locate(w, p), p);
}

bool BoxBlockedShaped(const TWorld& w, const TVec3& p, float half) {
  return BoxBlocked(
      w, p, half,
      [&](const TRaisedCells& raised, int x, int z) {
        return ShapedCellSays(w, raised, x, z, p.y);
      },
      [&](const TCellPoint& c, const TVec3& q) { return ShapedBlockedIn(w, c, q); });
}

float SolidTopAt(const TWorld& w, const TVec3& p) {
  return SolidTopIn(w, Locate(w, p), p);
}

float BoxSolidTop(const TWorld& w, const TVec3& p, float half) {
  const TBoxCells cells(p, half);
  const TRaisedCells raised = RaisedCells(w);
  if (!cells.CellByCell()) {
    float top = SolidTopAt(w, p);
    AnyOfBox(w, BoxPoints(p, half, cells), p.y, raised, [&](const TCellPoint& c, const TVec3& q) {
      top = std::max(top, SolidTopIn(w, c, q));
      return false;
    });
    return top;
  }
  // The highest top of the centre and the corners, cell by cell: a top is never NaN nor -0, so
  // the order does not change it, and outside sloped pieces and half cells a cell has one top
  // for all its points (they share y). The centre lies in one of the cells.
  float top = -std::numeric_limits<float>::infinity();
  for (int x = cells.X0(), x1 = cells.X1(); x <= x1; ++x)
    for (int z = cells.Z0(), z1 = cells.Z1(); z <= z1; ++z) {
      TCellPoint c = AtCell(w, raised, x, z);
      if (!IsSloped(c.cell->Piece) && !IsHalfCell(c.cell->Piece)) {
        top = std::max(top, SolidTopIn(w, c, p));
        continue;
      }
      const TBoxPoints b = BoxPoints(p, half, cells);
      for (const auto& [ix, iz] : kBoxPoints) {
        if (b.cxs[ix] != x || b.czs[iz] != z) continue;
        const TVec3 q{b.xs[ix], p.y, b.zs[iz]};
        PlacePoint(c, q);
        top = std::max(top, SolidTopIn(w, c, q));
      }
    }
  return top;
}

bool EnemyPointBlocked(const TWorld& w, const TVec3& p) {
  return EnemyBlockedIn(Locate(w, p), p);
}

bool EnemyBoxBlocked(const TWorld& w, const TVec3& p, float half) {
  return BoxBlocked(
      w, p, half,
      [&](const TRaisedCells& raised, int x, int z) { return EnemyCellSays(w, raised, x, z, p.y); },
      [&](const TCellPoint& c, const TVec3& q) { return EnemyBlockedIn(c, q); });
}

namespace {

// What one cell says at every height, as EnemyCellSays gives it: Blocked, PerPoint, or
// BelowTop with its top (-infinity where nothing blocks).
TEnemyBoxMemo::TSays EnemyCellSaysAtAnyHeight(const TWorld& w, const TRaisedCells& raised, int cx,
                                              int cz, double& top) {
  using TSays = TEnemyBoxMemo::TSays;
  const TBoardCell& cell = w.Cell(cx, cz);
  if (cell.Height == 0) return TSays::Blocked;
  const int32_t piece = cell.Piece;
  if (IsSloped(piece)) return TSays::PerPoint;
  if (IsHalfCell(piece)) return TSays::Blocked;
  switch (DecorSays(cell.Decor, true)) {
  case TCellSays::Blocked:
    return TSays::Blocked;
  case TCellSays::PerPoint:
    return TSays::PerPoint;
  case TCellSays::Free:
    break;
  }
  top = IsFlat(piece) ? FlatTop(cell, raised, cx, cz) : -std::numeric_limits<double>::infinity();
  return TSays::BelowTop;
}

// The memo's answer for the box's cells x0..x1, z0..z1: Blocked if any cell blocks at every
// height, else PerPoint if any cell's points decide, else BelowTop the highest top (tops are
// never NaN, and y < max top exactly where y is below some cell's top).
void MemoEnemyCells(const TWorld& w, const TBoxCells& cells, TEnemyBoxMemo& memo) {
  using TSays = TEnemyBoxMemo::TSays;
  cells.Keep(memo);
  memo.says = TSays::BelowTop;
  memo.top = -std::numeric_limits<double>::infinity();
  const TRaisedCells raised = RaisedCells(w);
  for (int x = cells.X0(), x1 = cells.X1(); x <= x1; ++x)
    for (int z = cells.Z0(), z1 = cells.Z1(); z <= z1; ++z) {
      double top = 0;
      const TSays says = EnemyCellSaysAtAnyHeight(w, raised, x, z, top);
      if (says == TSays::Blocked) {
        memo.says = TSays::Blocked;
        return;
      }
      if (says == TSays::PerPoint)
        memo.says = TSays::PerPoint;
      else
        memo.top = std::max(memo.top, top);
    }
}

// The answer for a probe at p over the memo's cells.
bool MemoAnswer(const TWorld& w, const TVec3& p, float half, const TEnemyBoxMemo& memo) {
  switch (memo.says) {
  case TEnemyBoxMemo::TSays::Blocked:
    return true;
  case TEnemyBoxMemo::TSays::BelowTop:
    return p.y < memo.top;
  default:
    return EnemyBoxBlocked(w, p, half);
  }
}

// A probe over other cells than the memo's. The memo holds only boxes the cell-by-cell test
// takes; the others are tested as BoxBlocked does. Out of line, so that a probe over the
// memo's cells needs no stack frame.
[[gnu::noinline]] bool EnemyBoxBlockedAnew(const TWorld& w, const TVec3& p, float half,
                                           TBoxCells cells, TEnemyBoxMemo& memo) {
  if (!cells.CellByCell()) return EnemyBoxBlocked(w, p, half);
  MemoEnemyCells(w, cells, memo);
  return MemoAnswer(w, p, half, memo);
}

} // namespace

bool EnemyBoxBlocked(const TWorld& w, const TVec3& p, float half, TEnemyBoxMemo& memo) {
  const TBoxCells cells(p, half);
  if (memo.says == TEnemyBoxMemo::TSays::None || !cells.Same(memo))
    return EnemyBoxBlockedAnew(w, p, half, cells, memo);
  return MemoAnswer(w, p, half, memo);
}

int32_t FindUnitNearOffset(const TWorld& w, int32_t a, const TVec3& offset) {
  const TVec3& pa = w.Units[a].Pos;
  TVec3 q{pa.x + offset.x, pa.y + offset.y, pa.z + offset.z};
  int32_t n = std::min(w.UnitCount, kUnitSlots - 1);
  for (int32_t i = 1; i <= n; ++i) {
    const TUnit& u = w.Units[i];
    if (i != a && u.Active == 1 && u.Alive == 1 && Distance(u.Pos, q) < 2 * u.Radius) return i;
  }
  return 0;
}

bool UnitNearOffset(const TWorld& w, int32_t a, const TVec3& offset) {
  return FindUnitNearOffset(w, a, offset) != 0;
}

bool HeroNearOffset(const Tvform& f, int32_t a, const TVec3& offset) {
  const TWorld& w = *f.World;
  const TUnit& player = w.Units[f.PlayerUnit];
  const TVec3& pa = w.Units[a].Pos;
  TVec3 q{pa.x + offset.x, pa.y + offset.y, pa.z + offset.z};
  return DistanceBelow(player.Pos, q, 2 * player.Radius);
}

double HeadingBetween(double a, double b, double c, double d) {
  double dx = c - a, dz = d - b;
  if (dz == 0) return a > c ? kPi / 2 : 3 * kPi / 2;
  double angle = 0;
  QuadrantAngle(dx, dz, angle);
  return angle;
}

double TurnToward(double current, double target, double step) {
  constexpr double twoPi = 2 * kPi;
  double r = target;
  if (target > current) {
    if (target >= 3 * kPi / 2 && current <= kPi / 2) {
      r = current - step;
      if (r < 0) r += twoPi;
    } else {
      r = current + step;
      if (r >= target) r = target;
    }
  } else if (target < current) {
    if (target <= kPi / 2 && current >= 3 * kPi / 2) {
      r = current + step;
      if (r >= twoPi) r -= twoPi;
    } else {
      r = current - step;
      if (r <= target && r > kPi / 2) r = target;
      if (r < 0) r += twoPi;
    }
  }
  if ((r > target && r - step <= target) || (r < target && r + step >= target)) r = target;
  return r;
}

void AnglesBetween(const TVec3& a, const TVec3& b, float (&angles)[2]) {
  double dx = static_cast<double>(b.x) - a.x, dz = static_cast<double>(b.z) - a.z;
  if (dz == 0) {
    angles[1] = static_cast<float>(a.x > b.x ? 3 * kPi / 2 : kPi / 2);
  } else {
    double yaw;
    if (QuadrantAngle(dx, dz, yaw)) angles[1] = static_cast<float>(yaw);
  }
  double ex = std::fabs(static_cast<double>(a.x) - b.x);
  double ez = std::fabs(static_cast<double>(a.z) - b.z);
  double d = std::sqrt(ex * ex + ez * ez);
  double dy = static_cast<double>(b.y) - a.y;
  if (d == 0)
    angles[0] = static_cast<float>(a.y > b.y ? 3 * kPi / 2 : kPi / 2);
  else if (dy > 0)
    angles[0] = static_cast<float>(kPi / 2 + std::atan(d / dy));
  else if (dy < 0)
    angles[0] = static_cast<float>(kPi + std::atan(-dy / d));
}
