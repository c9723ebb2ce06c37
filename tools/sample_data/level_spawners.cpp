#include "tools/sample_data/level_spawners.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <set>
#include <vector>

#include "game/board.h"

namespace {

constexpr int kRoom = 3; // flat open ground this far around a spawner

bool NearAUnitOrBonus(const TLayout& L, int x, int z) {
  auto near = [&](const TVec3& p) {
    return std::abs(p.x - 0.5f - x) <= 1 && std::abs(p.z - 0.5f - z) <= 1;
  };
  return std::any_of(L.D.Units.begin(), L.D.Units.end(),
                     [&](const TUnit& u) { return near(u.Pos); }) ||
         std::any_of(L.D.Bonuses.begin(), L.D.Bonuses.end(),
                     [&](const TBonus& b) { return near(b.Pos); });
}

// The ground just inside the middle of a cell's edge (0 west, 1 east, 2 north, 3 south); false
// where the piece has no surface there.
bool EdgeHeight(TLayout& L, int x, int z, int edge, float& height) {
  static const float kAt[4][2] = {{0.02f, 0.5f}, {0.98f, 0.5f}, {0.5f, 0.02f}, {0.5f, 0.98f}};
  const TBoardCell& c = L.D.Cell(x, z);
  return PieceSurface(c.Piece, c.Height / 4.0f, kAt[edge][0], kAt[edge][1], height);
}

// Ground that runs on from the cell to its east (edge 1) or south (edge 3) neighbour without a
// step.
bool RunsOn(TLayout& L, int x, int z, int edge) {
  float here = 0, there = 0;
  const int nx = edge == 1 ? x + 1 : x, nz = edge == 3 ? z + 1 : z;
  return EdgeHeight(L, x, z, edge, here) && EdgeHeight(L, nx, nz, edge - 1, there) &&
         std::abs(here - there) < 0.02f;
}

// Ground the creature runs over: neither kerb nor thorn.
bool RunningGround(TLayout& L, int x, int z) {
  if (!HasGround(L, x, z)) return false;
  const int32_t piece = L.D.Cell(x, z).Piece;
  return piece != kKerbStone && piece != kThorn && piece < kHalfLowSum;
}

// The cells joined to `from` by steps between neighbours that joins(x, z, nx, nz) allows.
template <class TJoins> std::set<TCellXZ> Flood(TCellXZ from, TJoins joins) {
  std::set<TCellXZ> reached{from};
  std::queue<TCellXZ> todo;
  todo.push(from);
  while (!todo.empty()) {
    const auto [x, z] = todo.front();
    todo.pop();
    for (auto [dx, dz] : {TCellXZ{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const TCellXZ n{x + dx, z + dz};
      if (OnBoard(n.first, n.second) && joins(x, z, n.first, n.second) && reached.insert(n).second)
        todo.push(n);
    }
  }
  return reached;
}

// The ground joined to the start without a step: where the creature runs after the balls.
std::set<TCellXZ> LevelGround(TLayout& L) {
  return Flood(L.Start, [&](int x, int z, int nx, int nz) {
    const bool runsOn =
        nx != x ? RunsOn(L, std::min(x, nx), z, 1) : RunsOn(L, x, std::min(z, nz), 3);
    return RunningGround(L, nx, nz) && runsOn;
  });
}

// Level ground without a step over the square `room` cells around (x, z).
bool LevelAround(TLayout& L, const std::set<TCellXZ>& ground, int x, int z, int room) {
  for (int ox = -room; ox <= room; ++ox)
    for (int oz = -room; oz <= room; ++oz) {
      const int cx = x + ox, cz = z + oz;
      if (!ground.count({cx, cz})) return false;
      if ((ox < room && !RunsOn(L, cx, cz, 1)) || (oz < room && !RunsOn(L, cx, cz, 3)))
        return false;
    }
  return true;
}

// Flat land without decoration where a spawner fits (level_layout.h), among level ground all
// around: no water, void, kerb, thorn or drop within reach of its balls' first bounces.
bool Open(TLayout& L, const std::set<TCellXZ>& ground, int x, int z) {
  const int32_t piece = L.D.Cell(x, z).Piece;
  return L.D.Cell(x, z).Decor == kNoDecor && (piece == kFlatA || piece == kFlatB) &&
         DecorFits(L, x, z, kSpawner) && !NearAUnitOrBonus(L, x, z) &&
         LevelAround(L, ground, x, z, kRoom);
}

// How far beyond the least room the level ground reaches around an open cell, up to a few
// cells: the farther, the fewer balls bounce off over a kerb or a drop.
int Spare(TLayout& L, const std::set<TCellXZ>& ground, int x, int z) {
  constexpr int kMostSpare = 3;
  int spare = 0;
  while (spare < kMostSpare && LevelAround(L, ground, x, z, kRoom + spare + 1)) ++spare;
  return spare;
}

bool Reaches(TCellXZ spawner, TCellXZ cell) {
  return SpawnerReachesCell(spawner.first, spawner.second, cell.first, cell.second);
}

// The path's cells as a walk outward from the start meets them.
std::vector<TCellXZ> PathInWalkingOrder(const TLayout& L) {
  std::vector<TCellXZ> order{L.Start};
  std::set<TCellXZ> met{L.Start};
  for (size_t i = 0; i < order.size(); ++i)
    for (auto [dx, dz] : {TCellXZ{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const TCellXZ n{order[i].first + dx, order[i].second + dz};
      if (L.Path.count(n) && met.insert(n).second) order.push_back(n);
    }
  return order;
}

// The land joined to the scales without crossing a bridge.
std::set<TCellXZ> ExitIsland(TLayout& L) {
  return Flood(L.Scales, [&](int, int, int nx, int nz) {
    return HasGround(L, nx, nz) && L.D.Cell(nx, nz).Piece != kBridgeDeck;
  });
}

void Place(TLayout& L, TCellXZ cell, std::vector<TCellXZ>& spawners) {
  L.D.Cell(cell.first, cell.second).Decor = kSpawner;
  spawners.push_back(cell);
}

} // namespace

void SpawnersAlongThePath(TLayout& L) {
  const std::set<TCellXZ> ground = LevelGround(L);
  std::vector<TCellXZ> spawners;
  for (int x = 0; x < kBoardSize; ++x)
    for (int z = 0; z < kBoardSize; ++z)
      if (L.D.Cell(x, z).Decor == kSpawner) spawners.push_back({x, z});

  const std::set<TCellXZ> island = ExitIsland(L);
  if (std::none_of(spawners.begin(), spawners.end(),
                   [&](TCellXZ s) { return island.count(s) > 0; })) {
    TCellXZ best{-1, -1};
    double nearest = 1e9;
    for (TCellXZ c : island) {
      const double d = std::hypot(c.first - L.Scales.first, c.second - L.Scales.second);
      if (d < nearest && Open(L, ground, c.first, c.second)) {
        nearest = d;
        best = c;
      }
    }
    if (best.first >= 0) Place(L, best, spawners);
  }

  const std::vector<TCellXZ> path = PathInWalkingOrder(L);
  auto thrownAt = [&](TCellXZ cell) {
    return std::any_of(spawners.begin(), spawners.end(),
                       [&](TCellXZ s) { return Reaches(s, cell); });
  };
  for (size_t first = 0; first < path.size(); ++first) {
    if (thrownAt(path[first])) continue;
    // The open cell that throws at the longest run of the path from here on, and of those the
    // one with the most level ground around it.
    TCellXZ best{-1, -1};
    size_t longest = 0;
    int mostSpare = -1;
    for (int x = path[first].first - 9; x <= path[first].first + 9; ++x)
      for (int z = path[first].second - 9; z <= path[first].second + 9; ++z) {
        if (!OnBoard(x, z) || !Reaches({x, z}, path[first]) || !Open(L, ground, x, z)) continue;
        size_t run = first;
        while (run < path.size() && (Reaches({x, z}, path[run]) || thrownAt(path[run]))) ++run;
        if (run < longest) continue;
        const int spare = Spare(L, ground, x, z);
        if (run > longest || spare > mostSpare) {
          longest = run;
          mostSpare = spare;
          best = {x, z};
        }
      }
    if (best.first >= 0) Place(L, best, spawners);
  }
}
