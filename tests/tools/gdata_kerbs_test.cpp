// The kerbs of a generated level stand just high enough to stop the creature walking at its top
// speed, so that they hide as little of it as they can: a quarter above the highest ground beside
// them. Only a screen against a turret's lasers stands higher, and never on the camera's side of
// the path. Played through the keys, a run at a kerb stops at it and a jump clears it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/board.h"
#include "game/form.h"
#include "game/levels.h"
#include "game/virtual_keys.h"
#include "game/world.h"
#include "game/world_lists.h"
#include "gdata_fixture.h"
#include "gdata_support.h"
#include "gdata_walk.h"
#include "support/host.h"
#include "support/named_case.h"

namespace {

using namespace gdata_walk;

constexpr float kQuarter = 0.25f;
constexpr int32_t kTurret = 13;
constexpr float kTurretWakes = 14; // a turret wakes and fires within this distance

bool NearATurret(const TWorld& w, int x, int z) {
  for (int i = 1; i <= w.UnitCount; ++i)
    if (w.Units[i].Kind == kTurret &&
        std::hypot(w.Units[i].Pos.x - (x + 0.5f), w.Units[i].Pos.z - (z + 0.5f)) < kTurretWakes)
      return true;
  return false;
}

// The cell lies on the camera side of a path cell.
bool OnTheCameraSideOfThePath(const TWorld& w, int x, int z) {
  for (int ox = 0; ox <= 2; ++ox)
    for (int oz = 0; oz <= 2; ++oz)
      if (OnTheCameraSide(ox, oz) && OnPath(w, x - ox, z - oz)) return true;
  return false;
}

class GdataKerbs : public TSampleLevelTest {};

// The highest ground around the cell where it touches it (kerbs aside), and whether any does.
bool HighestBeside(const TWorld& w, int x, int z, float& highest) {
  bool any = false;
  for (int ox = -1; ox <= 1; ++ox)
    for (int oz = -1; oz <= 1; ++oz) {
      const int nx = x + ox, nz = z + oz;
      if ((!ox && !oz) || !OnGround(w, nx, nz) || IsKerbPiece(CellAt(w, nx, nz).Piece)) continue;
      const TBoardCell& c = CellAt(w, nx, nz);
      for (float fx : {0.001f, 0.999f})
        for (float fz : {0.001f, 0.999f}) {
          float surface = 0;
          if ((ox && (fx > 0.5f) != (ox < 0)) || (oz && (fz > 0.5f) != (oz < 0)) ||
              !PieceSurface(c.Piece, c.Height / 4.0f, fx, fz, surface))
            continue;
          highest = any ? std::max(highest, surface) : surface;
          any = true;
        }
    }
  return any;
}

// The kerbs a walk at top speed climbs, and those higher than a quarter above the ground beside
// them that are no screen against a turret's lasers.
std::vector<TCellXZ> KerbsOfTheWrongHeight(const TWorld& w) {
  const float topSpeed = w.Units[kPlayerUnit].TopSpeed;
  std::vector<TCellXZ> wrong;
  for (int x = 1; x < kBoardSize - 1; ++x)
    for (int z = 1; z < kBoardSize - 1; ++z) {
      float highest = 0;
      if (!OnGround(w, x, z) || !IsKerbPiece(CellAt(w, x, z).Piece) ||
          !HighestBeside(w, x, z, highest))
        continue;
      const float rise = CellAt(w, x, z).Height / 4.0f - highest;
      if (rise <= topSpeed || (rise > kQuarter + 0.01f &&
                               !(NearATurret(w, x, z) && !OnTheCameraSideOfThePath(w, x, z))))
        wrong.push_back({x, z});
    }
  return wrong;
}

TEST_P(GdataKerbs, StandAQuarterAboveTheGroundBeside) {
  for (auto [x, z] : KerbsOfTheWrongHeight(World()))
    ADD_FAILURE() << "the kerb at " << x << "," << z
                  << " is climbed by a walk or stands more than a quarter above the ground";
}

using named_case::PrintTo;

struct TKerbRise {
  const char* Name;
  int32_t Height; // on land at height 4
  bool Wrong;
};

class GdataKerbRise : public testing::TestWithParam<TKerbRise> {};

TEST_P(GdataKerbRise, OnlyAQuarterAboveTheLandPasses) {
  auto w = gdata_fixture::FlatLevel();
  w->Cell(44, 46) = {GetParam().Height, 0, kKerb, 0};
  EXPECT_EQ(KerbsOfTheWrongHeight(*w).size(), GetParam().Wrong ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Fixture, GdataKerbRise,
                         testing::Values(TKerbRise{"AQuarter", 5, false},
                                         TKerbRise{"LevelWithTheLand", 4, true},
                                         TKerbRise{"HalfAUnit", 6, true}),
                         testing::PrintToStringParamName());

// The first kerb in the board's scan with three cells of flat ground south of it at a quarter
// below its top; false when there is none.
bool KerbWithARunUp(const TWorld& w, TCellXZ& kerb) {
  for (int x = 1; x < kBoardSize - 1; ++x)
    for (int z = 1; z + 3 < kBoardSize; ++z) {
      if (CellAt(w, x, z).Piece != kKerb) continue;
      bool runUp = true;
      for (int k = 1; k <= 3; ++k) {
        const TBoardCell& c = CellAt(w, x, z + k);
        runUp &= (c.Piece == 1 || c.Piece == 2 || c.Piece == kPathPaving) && c.Decor == 0 &&
                 c.Height == CellAt(w, x, z).Height - 1;
      }
      if (runUp) {
        kerb = {x, z};
        return true;
      }
    }
  return false;
}

// Runs north at the kerb from three cells south of it, jumping once the head is jumpAt south of
// the kerb's cell (never when 0); the head's smallest z on the way.
float RunAtTheKerb(int level, TCellXZ kerb, float jumpAt) {
  THeadlessHost host;
  StartSampleLevel(host, level);
  host.Steps(40);
  TWorld& w = host.World();
  TUnit& u = w.Units[kPlayerUnit];
  u.Pos = {kerb.first + 0.5f, 0, kerb.second + 3.5f};
  u.Pos.y = BoardHeightAt(w, u.Pos);
  u.Vel = {0, 0, 0};
  host.SetKey(Vk::Up, true);
  float least = u.Pos.z;
  for (int step = 0; step < 120; ++step) {
    w.Bodies[kPlayerUnit].Invulnerability = 100; // no enemy ends the run
    host.SetKey(Vk::Space, jumpAt > 0 && u.Pos.z < kerb.second + 1 + jumpAt);
    host.Steps(1);
    least = std::min(least, u.Pos.z);
  }
  return least;
}

TEST_P(GdataKerbs, StopAWalkAndAJumpClearsThem) {
  TCellXZ kerb;
  ASSERT_TRUE(KerbWithARunUp(World(), kerb));
  const float radius = World().Units[kPlayerUnit].Radius;
  EXPECT_GE(RunAtTheKerb(GetParam(), kerb, 0), kerb.second + 1 + radius - 0.01f)
      << "a walk gets onto the kerb at " << kerb.first << "," << kerb.second;
  EXPECT_LT(RunAtTheKerb(GetParam(), kerb, 0.6f), kerb.second + 0.5f)
      << "a jump does not clear the kerb at " << kerb.first << "," << kerb.second;
}

INSTANTIATE_TEST_SUITE_P(Levels, GdataKerbs, testing::Range(1, 15));

} // namespace
