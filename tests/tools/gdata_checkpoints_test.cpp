// A creature sent back to a checkpoint (or to the start) walks off again: every checkpoint of a
// generated level lies on open ground with nothing that stops a walk within a cell of it, and
// through the real rules a creature respawned there walks away in each of the four directions.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/board.h"
#include "game/damage.h"
#include "game/form.h"
#include "game/virtual_keys.h"
#include "game/world.h"
#include "game/world_lists.h"
#include "gdata_support.h"
#include "gdata_walk.h"
#include "support/host.h"

namespace {

using namespace gdata_walk;

constexpr int32_t kCheckpoint = 4;

// Decorations the creature cannot pass through: trees, palms, spawners, lanterns, barrels.
bool Stops(int32_t decor) {
  return decor >= 1 && decor <= 7;
}

// The cells the creature is sent back to: the start, then each checkpoint.
std::vector<TCellXZ> RespawnCells(const TWorld& w) {
  std::vector<TCellXZ> cells{{w.LevelBlock.Params.StartX, w.LevelBlock.Params.StartZ}};
  for (int b = 1; b <= w.BonusCount; ++b)
    if (w.Bonuses[b].Kind == kCheckpoint)
      cells.push_back({int(std::trunc(w.Bonuses[b].Pos.x)), int(std::trunc(w.Bonuses[b].Pos.z))});
  return cells;
}

class GdataCheckpoints : public TSampleLevelTest {};

// Open ground: the cell and its eight neighbours are ground, neither kerb nor thorn, with no
// decoration that stops the creature, and the cell's edges meet its neighbours' without a step.
TEST_P(GdataCheckpoints, LieOnOpenGround) {
  const TWorld& w = World();
  for (auto [x, z] : RespawnCells(w)) {
    for (int ox = -1; ox <= 1; ++ox)
      for (int oz = -1; oz <= 1; ++oz) {
        const TBoardCell& c = CellAt(w, x + ox, z + oz);
        EXPECT_TRUE(OnGround(w, x + ox, z + oz) && !IsKerbPiece(c.Piece) && c.Piece != 21 &&
                    !Stops(c.Decor))
            << "something stops a walk at " << x + ox << "," << z + oz << " beside the respawn at "
            << x << "," << z;
      }
    const int dx[4] = {-1, 1, 0, 0}, dz[4] = {0, 0, -1, 1}, facing[4] = {1, 0, 3, 2};
    for (int e = 0; e < 4; ++e) {
      float here = 0, there = 0;
      EXPECT_TRUE(EdgeHeight(w, x, z, e, here) &&
                  EdgeHeight(w, x + dx[e], z + dz[e], facing[e], there) &&
                  std::abs(here - there) < 0.02f)
          << "a step at edge " << e << " of the respawn at " << x << "," << z;
    }
  }
}

// Respawned at each of the cells with the hero's start length, holding one arrow walks the
// creature more than a cell away from where it was set down.
TEST_P(GdataCheckpoints, ARespawnedCreatureWalksOffEveryWay) {
  struct TArrow {
    int Key, Dx, Dz;
  };
  const TArrow arrows[] = {{Vk::Left, -1, 0}, {Vk::Right, 1, 0}, {Vk::Up, 0, -1}, {Vk::Down, 0, 1}};
  for (const TCellXZ& cell : RespawnCells(World()))
    for (const TArrow& arrow : arrows) {
      THeadlessHost host;
      StartSampleLevel(host, GetParam());
      TWorld& w = host.World();
      host.Steps(40);
      w.RespawnX = cell.first;
      w.RespawnZ = cell.second;
      w.Bodies[kPlayerUnit].Lives = 5;
      RespawnHero(host.Form());
      host.Steps(10);
      const TVec3 from = w.Units[kPlayerUnit].Pos;
      host.SetKey(arrow.Key, true);
      for (int step = 0; step < 40; ++step) {
        w.Bodies[kPlayerUnit].Invulnerability = 100; // no enemy ends the walk
        host.Steps(1);
      }
      const TVec3& to = w.Units[kPlayerUnit].Pos;
      EXPECT_GT(arrow.Dx * (to.x - from.x) + arrow.Dz * (to.z - from.z), 1.0f)
          << "key " << arrow.Key << " from the respawn at " << cell.first << "," << cell.second;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GdataCheckpoints, testing::Range(1, 15));

} // namespace
