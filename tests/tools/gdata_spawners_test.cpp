// Balls where the way is: wherever the creature stands on the paved path of a generated level, a
// spawner that throws (one of the first ten the board's scan finds) is within throwing range, one
// of them stands on the exit's island, and every spawner stands in the open, on flat ground with
// no water, void, kerb or drop near it, so that its balls come down where the creature can run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <set>

#include "game/form.h"
#include "game/levels.h"
#include "game/world.h"
#include "gdata_fixture.h"
#include "gdata_support.h"
#include "gdata_walk.h"
#include "support/host.h"
#include "support/named_case.h"

namespace {

using namespace gdata_walk;

constexpr int kRoom = 3; // open ground this many cells around a spawner

class GdataSpawners : public TSampleLevelTest {
protected:
  // The spawners that throw, as the level load found them.
  std::vector<TCellXZ> Throwing() {
    std::vector<TCellXZ> cells;
    for (const TCell& s : World().BallSpawners)
      if (s.X != 0 || s.Z != 0) cells.push_back({s.X, s.Z});
    return cells;
  }
};

// Every point of the cell lies within throwing reach of the spawner's middle: its farthest
// corner does.
bool ThrowsAtAll(TCellXZ spawner, TCellXZ cell) {
  double farthest = 0;
  for (int cx : {cell.first, cell.first + 1})
    for (int cz : {cell.second, cell.second + 1})
      farthest =
          std::max(farthest, std::hypot(cx - (spawner.first + 0.5), cz - (spawner.second + 0.5)));
  return farthest < kSpawnerReach;
}

// The cells of the path that no throwing spawner reaches all over.
std::vector<TCellXZ> PathOutOfReach(const TWorld& w, const std::vector<TCellXZ>& throwing) {
  std::vector<TCellXZ> out;
  for (const auto& step : WalkThePath(w)) {
    const TCellXZ cell = step.first;
    if (std::none_of(throwing.begin(), throwing.end(),
                     [&](TCellXZ s) { return ThrowsAtAll(s, cell); }))
      out.push_back(cell);
  }
  return out;
}

TEST_P(GdataSpawners, OneThrowsWhereverThePathLeads) {
  const std::vector<TCellXZ> throwing = Throwing();
  ASSERT_FALSE(throwing.empty());
  for (auto [x, z] : PathOutOfReach(World(), throwing))
    ADD_FAILURE() << "no spawner throws at every point of the path cell " << x << "," << z;
}

// A spawner in the middle of a paved row of 21 cells reaches the near edges of the two end
// cells (9.5 away) but not their far corners.
TEST(GdataSpawnerReach, APathCellReachedOnlyAtItsNearEdgeIsOutOfReach) {
  using namespace gdata_fixture;
  auto w = FlatLevel();
  const TCellXZ middle{(kPathFrom + kPathTo) / 2, kRow};
  EXPECT_EQ(PathOutOfReach(*w, {middle}),
            (std::vector<TCellXZ>{{kPathFrom, kRow}, {kPathTo, kRow}}));
}

// The land joined to the scales without crossing a bridge.
std::set<TCellXZ> ExitIsland(const TWorld& w) {
  const TCellXZ scales{int(w.LevelBlock.Params.ScalesPos.x), int(w.LevelBlock.Params.ScalesPos.z)};
  std::set<TCellXZ> island{scales};
  std::queue<TCellXZ> todo;
  todo.push(scales);
  while (!todo.empty()) {
    const auto [x, z] = todo.front();
    todo.pop();
    for (auto [dx, dz] : {TCellXZ{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const TCellXZ n{x + dx, z + dz};
      if (!OnGround(w, n.first, n.second) || CellAt(w, n.first, n.second).Piece == kBridge ||
          !island.insert(n).second)
        continue;
      todo.push(n);
    }
  }
  return island;
}

TEST_P(GdataSpawners, OneThrowsOnTheExitIsland) {
  const std::set<TCellXZ> island = ExitIsland(World());
  const std::vector<TCellXZ> throwing = Throwing();
  EXPECT_TRUE(std::any_of(throwing.begin(), throwing.end(),
                          [&](TCellXZ s) { return island.count(s) > 0; }));
}

// The room around every spawner: ground on every cell, no kerb or thorn, and no step between
// neighbouring cells (slopes are fine; a terrace's edge is a drop). The spawners without it.
std::vector<TCellXZ> SpawnersWithoutRoom(const TWorld& w) {
  std::vector<TCellXZ> cramped;
  for (int sx = 1; sx < kBoardSize - 1; ++sx)
    for (int sz = 1; sz < kBoardSize - 1; ++sz) {
      if (CellAt(w, sx, sz).Decor != 4) continue;
      const int32_t piece = CellAt(w, sx, sz).Piece;
      bool open = piece == 1 || piece == 2;
      for (int x = sx - kRoom; x <= sx + kRoom; ++x)
        for (int z = sz - kRoom; z <= sz + kRoom; ++z) {
          const TBoardCell& c = CellAt(w, x, z);
          open &= OnGround(w, x, z) && !IsKerbPiece(c.Piece) && c.Piece != 21;
          float here = 0, east = 0, south = 0;
          if (!open || !EdgeHeight(w, x, z, 1, here)) continue;
          if (x < sx + kRoom && EdgeHeight(w, x + 1, z, 0, east))
            open &= std::abs(east - here) < 0.02f;
          if (z < sz + kRoom && EdgeHeight(w, x, z, 3, here) && EdgeHeight(w, x, z + 1, 2, south))
            open &= std::abs(south - here) < 0.02f;
        }
      if (!open) cramped.push_back({sx, sz});
    }
  return cramped;
}

TEST_P(GdataSpawners, EveryOneStandsInTheOpen) {
  for (auto [x, z] : SpawnersWithoutRoom(World()))
    ADD_FAILURE() << "no open ground around the spawner at " << x << "," << z;
}

using named_case::PrintTo;

// What stands at an offset from a spawner on flat land.
struct TNearby {
  const char* Name;
  int Dx, Dz;
  TBoardCell Cell;
  bool Cramped;
};

class GdataSpawnerRoom : public testing::TestWithParam<TNearby> {};

TEST_P(GdataSpawnerRoom, IsRefusedWithAnObstacleWithinThreeCells) {
  using namespace gdata_fixture;
  auto w = FlatLevel();
  const TCellXZ spawner{44, 46};
  w->Cell(spawner.first, spawner.second).Decor = 4;
  const TNearby& n = GetParam();
  w->Cell(spawner.first + n.Dx, spawner.second + n.Dz) = n.Cell;
  EXPECT_EQ(SpawnersWithoutRoom(*w).size(), n.Cramped ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Fixture, GdataSpawnerRoom,
                         testing::Values(TNearby{"GrassBeside", 1, 0, {4, 8, 1, 0}, false},
                                         TNearby{"KerbFourAway", 4, 0, {5, 0, kKerb, 0}, false},
                                         TNearby{"KerbThreeEast", 3, 0, {5, 0, kKerb, 0}, true},
                                         TNearby{"WaterThreeNorthWest", -3, -3, {0, 0, 0, 0}, true},
                                         TNearby{"ThornThreeSouth", 0, 3, {4, 0, 21, 0}, true},
                                         TNearby{"StepThreeWest", -3, 0, {6, 0, 1, 0}, true}),
                         testing::PrintToStringParamName());

INSTANTIATE_TEST_SUITE_P(Levels, GdataSpawners, testing::Range(1, 15));

} // namespace
