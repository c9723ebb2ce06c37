#include "tools/sample_data/level_route.h"

#include <cstdlib>

namespace {

bool IsLandSlope(int32_t piece) {
  return piece == kRampHighXLow || piece == kRampHighXHigh || piece == kRampHighZHigh ||
         piece == kRampHighZLow;
}

bool IsPavedSlope(int32_t piece) {
  return IsLandSlope(piece + 1);
}

// One cell of the path; height is the height of the land the path last crossed.
void Pave(TLayout& L, int x, int z, int32_t& height) {
  TBoardCell& c = L.D.Cell(x, z);
  if (!HasGround(L, x, z)) {
    SetCell(L, x, z, height, kBridgeDeck);
  } else if (IsLandSlope(c.Piece)) {
    c.Piece -= 1; // the paved member of the pair
  } else if (c.Piece == kKerbStone) {
    SetCell(L, x, z, height, kPaving); // the opening in a rim
  } else if (c.Piece != kBridgeDeck && !IsPavedSlope(c.Piece)) {
    height = c.Height;
    c.Piece = kPaving;
  }
  c.Decor = kNoDecor;
  L.Path.insert({x, z});
}

struct TLeg {
  TCellXZ From;
  int Dx, Dz, Length, Width;
};

// A lantern pair across the leg: on each side the first free flat cell, at the first of the
// steps that has one, two or three cells out from the path's west or north edge, and three out
// from its east or south edge, on the chase camera's side.
void MarkAcross(TLayout& L, const TLeg& leg, std::initializer_list<int> steps) {
  const int width = leg.Width;
  const bool alongZ = leg.Dz != 0;
  for (int side = 0; side < 2; ++side) {
    bool marked = false;
    for (int t : steps) {
      const int x = leg.From.first + leg.Dx * t, z = leg.From.second + leg.Dz * t;
      for (int out = side == 0 ? 2 : 3; out <= 3 && !marked; ++out) {
        const int offset = side == 0 ? -out : width - 1 + out;
        const int mx = alongZ ? x + offset : x, mz = alongZ ? z : z + offset;
        if (!HasGround(L, mx, mz) || L.Path.count({mx, mz})) continue;
        const int32_t piece = L.D.Cell(mx, mz).Piece;
        if (piece != kFlatA && piece != kFlatB && piece != kKerbStone) continue;
        marked = L.D.Cell(mx, mz).Decor == kNoDecor &&
                 Decor(L, mx, mz, side == 0 ? kLanternOrange : kLanternBlue);
      }
    }
  }
}

// Kerbs on the holes beside the path, a kerb's rise above the ground they guard.
void Parapets(TLayout& L) {
  std::set<TCellXZ> holes;
  for (const TCellXZ& p : L.Path)
    for (int ox = -1; ox <= 1; ++ox)
      for (int oz = -1; oz <= 1; ++oz)
        if (OnBoard(p.first + ox, p.second + oz) && !HasGround(L, p.first + ox, p.second + oz))
          holes.insert({p.first + ox, p.second + oz});
  std::vector<std::pair<TCellXZ, int32_t>> kerbs;
  for (const TCellXZ& h : holes)
    kerbs.push_back({h, HighestBeside(L, h.first, h.second) + kKerbRise});
  for (const auto& [h, top] : kerbs) SetCell(L, h.first, h.second, top, kKerbStone);
}

} // namespace

void PavePath(TLayout& L, const std::vector<TWaypoint>& waypoints, int spacing) {
  L.Start = {waypoints.front().X, waypoints.front().Z};
  int32_t height = L.D.Cell(L.Start.first, L.Start.second).Height;
  std::vector<TLeg> legs;
  for (size_t k = 0; k + 1 < waypoints.size(); ++k) {
    const TWaypoint a = waypoints[k], b = waypoints[k + 1];
    const int dx = (b.X > a.X) - (b.X < a.X), dz = (b.Z > a.Z) - (b.Z < a.Z);
    const int length = std::abs(b.X - a.X) + std::abs(b.Z - a.Z);
    for (int t = 0; t <= length; ++t)
      for (int i = 0; i < a.Width; ++i)
        for (int j = 0; j < a.Width; ++j) Pave(L, a.X + dx * t + i, a.Z + dz * t + j, height);
    legs.push_back({{a.X, a.Z}, dx, dz, length, a.Width});
  }
  const TCellXZ last{waypoints.back().X, waypoints.back().Z};
  L.Scales = {last.first, last.second - 1};
  L.Path.insert(L.Scales);
  L.Path.insert({last.first, last.second - 2}); // the teleport
  Parapets(L);
  for (const TLeg& leg : legs) {
    for (int t = spacing / 2; t < leg.Length; t += spacing) MarkAcross(L, leg, {t, t + 1, t - 1});
    // A pair where the leg steps onto a bridge or off it again, since none can stand on the
    // bridge: by its mouth, or a step or two back from it.
    auto deck = [&](int t) {
      return t >= 0 && t <= leg.Length &&
             L.D.Cell(leg.From.first + leg.Dx * t, leg.From.second + leg.Dz * t).Piece ==
                 kBridgeDeck;
    };
    for (int t = 0; t <= leg.Length; ++t) {
      if (deck(t)) continue;
      if (deck(t + 1)) MarkAcross(L, leg, {t, t - 1, t - 2});
      if (deck(t - 1)) MarkAcross(L, leg, {t, t + 1, t + 2});
    }
  }
}

namespace {

constexpr int kChannel = 2; // the path's last cells, one wide between kerbs

bool Blocking(int32_t decor) {
  return decor != kNoDecor && decor != kGrass && decor != kGrass2;
}

} // namespace

void PlaceExit(TLayout& L) {
  const auto [sx, sz] = L.Scales;
  const int32_t paved = L.D.Cell(sx, sz + 1).Height, sunk = paved - 1;
  SetCell(L, sx, sz, sunk, kPaving);
  SetCell(L, sx, sz - 1, sunk, kPaving);
  // The way off for a body still too short: a slope east whose foot lies just below the scales'
  // top, up to a landing a quarter above the land, walled all round but for the south edge of
  // its far end, which drops back onto the land beside the path.
  SetCell(L, sx + 1, sz, paved, kRampHighXHigh);
  SetCell(L, sx + 2, sz, paved + 1, kFlatB);
  SetCell(L, sx + 3, sz, paved + 1, kFlatA);
  SetCell(L, sx + 3, sz + 1, paved, (sx + sz) % 2 ? kFlatA : kFlatB);
  // Kerbs close the scales in on the west and beside the teleport, line both sides of the
  // path's last cells so that the creature arrives straight from the south, and wall the way off.
  std::vector<TCellXZ> kerbs{{sx - 1, sz - 1}, {sx - 1, sz}, {sx + 1, sz - 1}, {sx + 2, sz - 1},
                             {sx + 3, sz - 1}, {sx + 4, sz}, {sx + 2, sz + 1}};
  for (int k = 1; k <= kChannel; ++k) {
    kerbs.push_back({sx - 1, sz + k});
    kerbs.push_back({sx + 1, sz + k});
  }
  for (const TCellXZ& k : kerbs) {
    L.Path.erase(k);
    SetCell(L, k.first, k.second, paved, kKerbStone);
  }
  // Every kerb about the exit a kerb's rise above the ground it now guards.
  std::vector<std::pair<TCellXZ, int32_t>> tops;
  for (int x = sx - 2; x <= sx + 5; ++x)
    for (int z = sz - 2; z <= sz + kChannel + 1; ++z)
      if (OnBoard(x, z) && L.D.Cell(x, z).Piece == kKerbStone)
        tops.push_back({{x, z}, HighestBeside(L, x, z) + kKerbRise});
  for (const auto& [k, top] : tops) SetCell(L, k.first, k.second, top, kKerbStone);
  for (int x = sx - 2; x <= sx + 5; ++x)
    for (int z = sz - 2; z <= sz + kChannel + 1; ++z)
      if (OnBoard(x, z) && Blocking(L.D.Cell(x, z).Decor)) L.D.Cell(x, z).Decor = kNoDecor;
  // The last markers: west of the scales and east of the path's last cells (a cell nearer
  // where the path leads up to them one wide).
  Decor(L, sx - 3, sz, kLanternOrange);
  if (!Decor(L, sx + 3, sz + kChannel + 1, kLanternBlue)) Decor(L, sx + 4, sz + 2, kLanternBlue);
  TLevelParams& p = L.D.Params;
  p.ScalesPos = {sx + 0.5f, sunk / 4.0f, sz + 0.5f};
  p.TeleportPos = {sx + 0.5f, sunk / 4.0f, sz - 0.5f};
  p.StartX = L.Start.first;
  p.StartZ = L.Start.second;
}
