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
#include "gdata_support.h"
#include "gdata_walk.h"
#include "support/host.h"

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

TEST_P(GdataSpawners, OneThrowsWhereverThePathLeads) {
  const std::vector<TCellXZ> throwing = Throwing();
  ASSERT_FALSE(throwing.empty());
  for (const auto& step : WalkThePath(World())) {
    const TCellXZ cell = step.first;
    const bool thrownAt = std::any_of(throwing.begin(), throwing.end(), [&](TCellXZ s) {
      return SpawnerReachesCell(s.first, s.second, cell.first, cell.second);
    });
    EXPECT_TRUE(thrownAt) << "no spawner throws at every point of the path cell " << cell.first
                          << "," << cell.second;
  }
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
// neighbouring cells (slopes are fine; a terrace's edge is a drop).
TEST_P(GdataSpawners, EveryOneStandsInTheOpen) {
  const TWorld& w = World();
  for (int sx = 1; sx < kBoardSize - 1; ++sx)
    for (int sz = 1; sz < kBoardSize - 1; ++sz) {
      if (CellAt(w, sx, sz).Decor != 4) continue;
      const int32_t piece = CellAt(w, sx, sz).Piece;
      EXPECT_TRUE(piece == 1 || piece == 2) << "spawner off flat ground at " << sx << "," << sz;
      bool open = true;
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
      EXPECT_TRUE(open) << "no open ground around the spawner at " << sx << "," << sz;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GdataSpawners, testing::Range(1, 15));

} // namespace
