#include "game/unit_grid.h"
#include "game/distance_compare.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <emmintrin.h>

#include "game/board.h"
#include "game/form.h"

namespace {

// A unit passes when Distance < 2 Radius; a unit that far away along x or z can pass only
// within this factor of 2 Radius (the distance is rounded to float), and the grid adds it
// as a margin.
constexpr double kReachMargin = 1.001;

int32_t FiledCount(const TWorld& w) {
  return std::min(w.UnitCount, TUnitGrid::kSlots);
}

// floor(v) limited to the grid's lines, 0 for NaN: the maximum gives its second operand, 0,
// where v is NaN, and below 1 the truncation gives 0 as well.
uint8_t LineIndex(double v) {
  const __m128d low = _mm_max_sd(_mm_set_sd(v), _mm_set_sd(0));
  const __m128d limited = _mm_min_sd(low, _mm_set_sd(TUnitGrid::kLines - 1));
  return static_cast<uint8_t>(_mm_cvttsd_si32(limited));
}

// LineIndex of x - reach, x + reach, z - reach and z + reach side by side, the bytes of the
// result in that order; the maximum gives 0 for NaN as LineIndex's does.
uint32_t LineSpans(float x, float z, double reach) {
  const __m128d xz = _mm_cvtps_pd(_mm_setr_ps(x, z, 0, 0));
  const __m128d r = _mm_set1_pd(reach);
  const __m128d zero = _mm_setzero_pd(), last = _mm_set1_pd(TUnitGrid::kLines - 1);
  const __m128i low = _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(_mm_sub_pd(xz, r), zero), last));
  const __m128i high = _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(_mm_add_pd(xz, r), zero), last));
  const __m128i lines = _mm_unpacklo_epi32(low, high);
  const __m128i words = _mm_packs_epi32(lines, lines);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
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
  return DistanceBelow(u.Pos, q, twice);
}

// A float's bits, taken by value: the records' floats may lie off their alignment.
uint32_t Bits(float v) {
  return std::bit_cast<uint32_t>(v);
}

// Where unit i belongs now; inlined into the filing loops, as is Mark.
[[gnu::always_inline]] inline TUnitGrid::TFiling FilingOf(const TUnit& u) {
  TUnitGrid::TFiling at{TUnitGrid::TPlace::None, 0, 0, 0, 0, Bits(u.Pos.x), Bits(u.Pos.z),
                        Bits(u.Radius)};
  // A point off the board's finite range is never near anything, nor is a unit whose
  // 2 Radius no distance is below (zero, negative or NaN).
  if (!std::isfinite(u.Pos.x) || !std::isfinite(u.Pos.z)) return at;
  const double reach = 2 * u.Radius * kReachMargin;
  if (!(reach > 0)) return at;
  if (!(reach <= TUnitGrid::kMaxReach)) {
    at.Place = TUnitGrid::TPlace::Wide;
    return at;
  }
  at.Place = TUnitGrid::TPlace::Lines;
  const uint32_t lines = LineSpans(u.Pos.x, u.Pos.z, reach);
  at.X0 = static_cast<uint8_t>(lines);
  at.X1 = static_cast<uint8_t>(lines >> 8);
  at.Z0 = static_cast<uint8_t>(lines >> 16);
  at.Z1 = static_cast<uint8_t>(lines >> 24);
  return at;
}

bool SameFiling(const TUnitGrid::TFiling& a, const TUnitGrid::TFiling& b) {
  return a.Place == b.Place && a.X0 == b.X0 && a.X1 == b.X1 && a.Z0 == b.Z0 && a.Z1 == b.Z1;
}

// Sets (On) or clears slot i's bit wherever the filing places it.
template <bool On>
[[gnu::always_inline]] inline void Mark(TUnitGrid& grid, int32_t i, const TUnitGrid::TFiling& at) {
  const uint32_t slot = static_cast<uint32_t>(i - 1); // i is 1..kSlots
  const uint32_t word = slot / 64;
  const uint64_t bit = uint64_t{1} << (slot % 64);
  auto mark = [&](TUnitGrid::TSlotMask& m) {
    if constexpr (On)
      m.Words[word] |= bit;
    else
      m.Words[word] &= ~bit;
  };
  if (at.Place == TUnitGrid::TPlace::Wide) mark(grid.Wide);
  if (at.Place == TUnitGrid::TPlace::None) mark(grid.Unplaced);
  if (at.Place != TUnitGrid::TPlace::Lines) return;
  for (int x = at.X0; x <= at.X1; ++x) mark(grid.Columns[x]);
  for (int z = at.Z0; z <= at.Z1; ++z) mark(grid.Rows[z]);
}

void File(TUnitGrid& grid, const TWorld& w, int32_t i) {
  const TUnitGrid::TFiling at = FilingOf(w.Units[i]);
  grid.Filing[i] = at;
  Mark<true>(grid, i, at);
}

// Whether the unit has the x, z and radius it was filed by.
bool FiledAsItIs(const TUnitGrid::TFiling& at, const TUnit& u) {
  return at.FromX == Bits(u.Pos.x) && at.FromZ == Bits(u.Pos.z) && at.FromRadius == Bits(u.Radius);
}

// Files slot i again where the unit now stands; the masks hold slot i's old filing.
void Refile(TUnitGrid& grid, const TWorld& w, int32_t i) {
  const TUnit& u = w.Units[i];
  if (FiledAsItIs(grid.Filing[i], u)) return;
  const TUnitGrid::TFiling now = FilingOf(u);
  if (!SameFiling(now, grid.Filing[i])) {
    Mark<false>(grid, i, grid.Filing[i]);
    Mark<true>(grid, i, now);
  }
  grid.Filing[i] = now;
}

// The lowest slot among the candidates whose unit is near q. Out of line: most queries find
// no candidates and skip it.
[[gnu::noinline]] int32_t FirstNear(const TWorld& w, TUnitGrid::TSlotMask candidates, TVec3 q) {
  for (int k = 0; k < TUnitGrid::kWords; ++k)
    for (uint64_t left = candidates.Words[k]; left != 0; left &= left - 1) {
      const int32_t i = k * 64 + std::countr_zero(left) + 1;
      if (Near(w.Units[i], q)) return i;
    }
  return 0;
}

int32_t FindThroughGrid(TUnitGrid& grid, const TWorld& w, int32_t a, const TVec3& offset);

// FindThroughGrid once every unit is filed again. Out of line, so that the usual query makes
// only calls it ends with and needs no stack frame.
[[gnu::noinline]] int32_t FindThroughRebuiltGrid(TUnitGrid& grid, const TWorld& w, int32_t a,
                                                 const TVec3& offset) {
  BuildUnitGrid(grid, w);
  return FindThroughGrid(grid, w, a, offset);
}

// Inlined into each query, which then makes no further call where no unit is around.
[[gnu::always_inline]] inline int32_t FindThroughGrid(TUnitGrid& grid, const TWorld& w, int32_t a,
                                                      const TVec3& offset) {
  if (grid.Count != FiledCount(w)) return FindThroughRebuiltGrid(grid, w, a, offset);
  const TVec3& pa = w.Units[a].Pos;
  const TVec3 q{pa.x + offset.x, pa.y + offset.y, pa.z + offset.z};
  if (!std::isfinite(q.x) || !std::isfinite(q.z)) return FindUnitNearOffset(w, a, offset);
  const TUnitGrid::TSlotMask& column = grid.Columns[LineIndex(q.x)];
  const TUnitGrid::TSlotMask& row = grid.Rows[LineIndex(q.z)];
  // All but the asking unit's bit, where it has one.
  const uint32_t self = static_cast<uint32_t>(a - 1);
  const uint64_t bit = self < TUnitGrid::kSlots ? uint64_t{1} << (self % 64) : 0;
  static_assert(TUnitGrid::kWords == 2);
  const TUnitGrid::TSlotMask candidates{
      {((column.Words[0] & row.Words[0]) | grid.Wide.Words[0]) & ~(self < 64 ? bit : 0),
       ((column.Words[1] & row.Words[1]) | grid.Wide.Words[1]) & ~(self < 64 ? 0 : bit)}};
  if ((candidates.Words[0] | candidates.Words[1]) == 0) return 0;
  return FirstNear(w, candidates, q);
}

} // namespace

void BuildUnitGrid(TUnitGrid& grid, const TWorld& w) {
  std::memset(grid.Columns, 0, sizeof grid.Columns);
  std::memset(grid.Rows, 0, sizeof grid.Rows);
  grid.Wide = {};
  grid.Unplaced = {};
  grid.Live = true;
  grid.Built = true;
  grid.Count = FiledCount(w);
  for (int32_t i = 1; i <= grid.Count; ++i) File(grid, w, i);
}

void RenewUnitGrid(TUnitGrid& grid, const TWorld& w) {
  if (!grid.Built || grid.Count != FiledCount(w)) {
    BuildUnitGrid(grid, w);
    return;
  }
  grid.Live = true;
  for (int32_t i = 1; i <= grid.Count; ++i) Refile(grid, w, i);
}

void RefileUnit(TUnitGrid& grid, const TWorld& w, int32_t i) {
  if (grid.Count != FiledCount(w)) {
    BuildUnitGrid(grid, w);
    return;
  }
  if (i < 1 || i > grid.Count) return;
  Refile(grid, w, i);
}

bool UnitsAround(const Tvform& f, const TVec3& q, TUnitGrid::TSlotMask& slots) {
  const TUnitGrid& grid = f.UnitGrid;
  const TWorld& w = *f.World;
  if (!grid.Live || grid.Count != FiledCount(w)) return false;
  if (!std::isfinite(q.x) || !std::isfinite(q.z)) return false;
  const TUnitGrid::TSlotMask& column = grid.Columns[LineIndex(q.x)];
  const TUnitGrid::TSlotMask& row = grid.Rows[LineIndex(q.z)];
  for (int k = 0; k < TUnitGrid::kWords; ++k)
    slots.Words[k] = (column.Words[k] & row.Words[k]) | grid.Wide.Words[k] | grid.Unplaced.Words[k];
  // Slot 128 lies beyond the units a pass steps.
  const int32_t last = std::min(w.UnitCount, kMaxUnits);
  for (int k = 0; k < TUnitGrid::kWords; ++k) {
    const int below = std::clamp(last - 64 * k, 0, 64);
    if (below < 64) slots.Words[k] &= (uint64_t{1} << below) - 1;
  }
  return true;
}

int32_t FindUnitNearOffset(Tvform& f, int32_t a, const TVec3& offset) {
  if (!f.UnitGrid.Live) return FindUnitNearOffset(*f.World, a, offset);
  return FindThroughGrid(f.UnitGrid, *f.World, a, offset);
}

bool UnitNearOffset(Tvform& f, int32_t a, const TVec3& offset) {
  return FindUnitNearOffset(f, a, offset) != 0;
}

TUnitPassGrid::TUnitPassGrid(Tvform& f) : f_(f) {
  RenewUnitGrid(f.UnitGrid, *f.World);
}

TUnitPassGrid::~TUnitPassGrid() {
  f_.UnitGrid.Live = false;
}

void TUnitPassGrid::Stepped(int32_t i) {
  RefileUnit(f_.UnitGrid, *f_.World, i);
}
