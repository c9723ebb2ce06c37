// Every generated level opens gently and shows its way (tools/sample_data/level_path.h): the
// start lies on safe ground between ball spawners; the paved path leads from the start onto the
// scales over path cells alone, walked without a jump, with ground or a kerb beside it
// everywhere, markers along it and no tall decoration between the chase camera and the creature
// on it; no paving, ramp of the path or marker lies anywhere else; raised borders are kerbs; and
// a body too short for the scales walks off them again.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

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

constexpr int kSafeRadius = 6;
constexpr int kSpawnerReach = 4;
constexpr int kMarkerReach = 4; // every path cell has a marker this near
// The chase camera stands 1.25 units east, 2.17 south (toward higher z) and 4 above the
// creature, looking down at it.
constexpr double kCameraDx = 1.25, kCameraDz = 2.165;

class GdataRoute : public TSampleLevelTest {};

bool TallDecor(int32_t decor) {
  return decor == 1 || decor == 2 || decor == 3 || decor == 5 || decor == 6;
}

bool IsMarker(int32_t decor) {
  return decor == kPathMarkers[0] || decor == kPathMarkers[1];
}

TCellXZ ScalesCell(const TWorld& w) {
  return {int(w.LevelBlock.Params.ScalesPos.x), int(w.LevelBlock.Params.ScalesPos.z)};
}

TEST_P(GdataRoute, TheStartLiesOnSafeGroundBetweenSpawners) {
  const TWorld& w = World();
  const int sx = w.LevelBlock.Params.StartX, sz = w.LevelBlock.Params.StartZ;
  int spawners = 0;
  for (int x = sx - kSafeRadius; x <= sx + kSafeRadius; ++x)
    for (int z = sz - kSafeRadius; z <= sz + kSafeRadius; ++z) {
      EXPECT_TRUE(OnGround(w, x, z)) << "no ground at " << x << "," << z;
      EXPECT_NE(CellAt(w, x, z).Piece, 21) << "thorn at " << x << "," << z;
      spawners += CellAt(w, x, z).Decor == 4 && std::abs(x - sx) <= kSpawnerReach &&
                  std::abs(z - sz) <= kSpawnerReach;
    }
  EXPECT_GE(spawners, 2);
}

TEST_P(GdataRoute, ThePathLeadsFromTheStartOntoTheScalesRimmedMarkedAndInView) {
  const TWorld& w = World();
  const TLevelParams& p = w.LevelBlock.Params;
  const TCellXZ start{p.StartX, p.StartZ}, scales = ScalesCell(w);
  const TCellXZ teleport{int(p.TeleportPos.x), int(p.TeleportPos.z)};
  ASSERT_TRUE(OnPath(w, start.first, start.second)) << "the path does not begin at the start";
  std::vector<TCellXZ> way = WalkTo(WalkThePath(w), scales);
  ASSERT_FALSE(way.empty()) << "the path does not lead onto the scales";
  std::vector<TCellXZ> last = WalkTo(WalkFrom(w, scales.first, scales.second), teleport);
  ASSERT_FALSE(last.empty()) << "the teleport cannot be walked into from the scales";
  EXPECT_LE(last.size(), 3u);
  EXPECT_TRUE(WalkFrom(w, scales.first, scales.second).count(start))
      << "a creature too short for the scales cannot walk off them";
  way.insert(way.end(), last.begin() + 1, last.end());

  for (auto [x, z] : way) {
    bool marked = false;
    for (int ox = -kMarkerReach; ox <= kMarkerReach; ++ox)
      for (int oz = -kMarkerReach; oz <= kMarkerReach; ++oz)
        marked |= IsMarker(CellAt(w, x + ox, z + oz).Decor);
    EXPECT_TRUE(marked) << "no marker near the path at " << x << "," << z;
    for (int ox = -1; ox <= 1; ++ox)
      for (int oz = -1; oz <= 1; ++oz)
        EXPECT_TRUE(OnGround(w, x + ox, z + oz))
            << "a drop beside the path at " << x + ox << "," << z + oz;
    for (double t = 0.1; t <= 1.0; t += 0.1) {
      const int cx = int(x + 0.5 + kCameraDx * t), cz = int(z + 0.5 + kCameraDz * t);
      EXPECT_FALSE(TallDecor(CellAt(w, cx, cz).Decor))
          << "decoration at " << cx << "," << cz << " hides the creature at " << x << "," << z;
    }
  }
}

// The path's kinds and its markers belong to the path alone, and the exit is where the path
// says: the scales the only paving a quarter below the paving before them, the teleport north of
// them at their height.
TEST_P(GdataRoute, PavingMarkersAndTheExitKeepToThePath) {
  const TWorld& w = World();
  const std::map<TCellXZ, TCellXZ> path = WalkThePath(w);
  const TCellXZ scales = ScalesCell(w);
  const TBoardCell& s = CellAt(w, scales.first, scales.second);
  EXPECT_EQ(s.Piece, kPathPaving);
  EXPECT_EQ(CellAt(w, scales.first, scales.second + 1).Height, s.Height + 1);
  EXPECT_EQ(CellAt(w, scales.first, scales.second - 1).Piece, kPathPaving) << "teleport";
  EXPECT_EQ(CellAt(w, scales.first, scales.second - 1).Height, s.Height) << "teleport";
  for (int x = 1; x < kBoardSize - 1; ++x)
    for (int z = 1; z < kBoardSize - 1; ++z) {
      const TBoardCell& c = CellAt(w, x, z);
      if (OnPath(w, x, z)) {
        EXPECT_TRUE(path.count({x, z})) << "path piece off the path at " << x << "," << z;
      }
      if (c.Piece == kPathPaving && TCellXZ{x, z} != scales) {
        for (auto [ox, oz] : {TCellXZ{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
          EXPECT_FALSE(CellAt(w, x + ox, z + oz).Piece == kPathPaving &&
                       CellAt(w, x + ox, z + oz).Height == c.Height + 1)
              << "sunk paving at " << x << "," << z;
      }
      if (!IsMarker(c.Decor)) continue;
      bool besideThePath = false;
      for (int ox = -3; ox <= 3; ++ox)
        for (int oz = -3; oz <= 3; ++oz) besideThePath |= path.count({x + ox, z + oz}) > 0;
      EXPECT_TRUE(besideThePath) << "marker away from the path at " << x << "," << z;
    }
}

// A border three quarters or more above walkable ground beside it is a kerb, so that it looks
// like one and not like a step.
TEST_P(GdataRoute, RaisedBordersAreKerbs) {
  const TWorld& w = World();
  for (int x = 1; x < kBoardSize - 1; ++x)
    for (int z = 1; z < kBoardSize - 1; ++z) {
      const TBoardCell& c = CellAt(w, x, z);
      if (!OnGround(w, x, z) || c.Piece == kKerb || (c.Piece >= 23 && c.Piece <= 26)) continue;
      for (auto [ox, oz] : {TCellXZ{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        const TBoardCell& n = CellAt(w, x + ox, z + oz);
        const bool flat = n.Piece == 1 || n.Piece == 2 || n.Piece == kPathPaving;
        EXPECT_FALSE(OnGround(w, x + ox, z + oz) && flat && c.Height >= n.Height + 3)
            << "a raised border that is no kerb at " << x << "," << z;
      }
    }
}

// Nothing tall stands on the camera side of the path (gdata_walk.h), where it would come between
// the camera and the creature; the lanterns keep a cell of ground free beside the path; and a
// bridge is reached over two straight cells of path with nothing standing within two cells of
// its ends.
// The tall decorations and barrels within two cells on the camera side of a path cell.
std::set<TCellXZ> TallOnTheCameraSide(const TWorld& w) {
  std::set<TCellXZ> tall;
  for (const auto& [cell, from] : WalkThePath(w))
    for (int ox = 0; ox <= 2; ++ox)
      for (int oz = 0; oz <= 2; ++oz) {
        const int32_t decor = CellAt(w, cell.first + ox, cell.second + oz).Decor;
        if (OnTheCameraSide(ox, oz) && (TallDecor(decor) || decor == 7))
          tall.insert({cell.first + ox, cell.second + oz});
      }
  return tall;
}

using named_case::PrintTo;

struct TStanding {
  const char* Name;
  int Dx, Dz; // from a cell of the paved row
  int32_t Decor;
  bool Hides;
};

class GdataCameraSide : public testing::TestWithParam<TStanding> {};

TEST_P(GdataCameraSide, RefusesWhatStandsTallSouthOrEastOfThePath) {
  using namespace gdata_fixture;
  auto w = FlatLevel();
  const TStanding& s = GetParam();
  w->Cell(kPathFrom + 5 + s.Dx, kRow + s.Dz).Decor = s.Decor;
  EXPECT_EQ(TallOnTheCameraSide(*w).size(), s.Hides ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Fixture, GdataCameraSide,
                         testing::Values(TStanding{"BarrelSouth", 0, 1, 7, true},
                                         TStanding{"BarrelTwoSouth", 1, 2, 7, true},
                                         TStanding{"FirSouth", 0, 2, 1, true},
                                         TStanding{"BarrelNorth", 0, -1, 7, false},
                                         TStanding{"GrassSouth", 0, 1, 8, false}),
                         testing::PrintToStringParamName());

TEST_P(GdataRoute, NothingTallOnTheCameraSideAndTheBridgeMouthsClear) {
  const TWorld& w = World();
  auto blocks = [](int32_t decor) { return decor >= 1 && decor <= 7; };
  for (auto [x, z] : TallOnTheCameraSide(w))
    ADD_FAILURE() << "decoration at " << x << "," << z << " on the camera side of the path";
  for (const auto& [cell, from] : WalkThePath(w)) {
    const auto [x, z] = cell;
    for (int ox = -2; ox <= 2; ++ox)
      for (int oz = -2; oz <= 2; ++oz) {
        const int32_t decor = CellAt(w, x + ox, z + oz).Decor;
        EXPECT_FALSE(IsMarker(decor) && std::abs(ox) <= 1 && std::abs(oz) <= 1)
            << "lantern right beside the path at " << x + ox << "," << z + oz;
      }
    if (CellAt(w, x, z).Piece == kBridge) continue;
    for (auto [dx, dz] : {TCellXZ{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      if (!OnPath(w, x + dx, z + dz) || CellAt(w, x + dx, z + dz).Piece != kBridge) continue;
      for (int back = 1; back <= 2; ++back)
        EXPECT_TRUE(OnPath(w, x - back * dx, z - back * dz))
            << "the path turns at the bridge mouth " << x << "," << z;
      for (int ox = -2; ox <= 2; ++ox)
        for (int oz = -2; oz <= 2; ++oz)
          EXPECT_FALSE(blocks(CellAt(w, x + ox, z + oz).Decor))
              << "decoration at " << x + ox << "," << z + oz << " by the bridge mouth " << x << ","
              << z;
    }
  }
}

// A decoration that stops the creature (all but grass) never stands beside another, not even
// corner to corner, nor beside a kerb unless it stands on the kerb itself: the two would leave a
// gap too narrow to pass and a corner to stick in.
TEST_P(GdataRoute, NoObstacleStandsBesideAnother) {
  const TWorld& w = World();
  auto blocks = [](int32_t decor) { return decor >= 1 && decor <= 7; };
  for (int x = 1; x < kBoardSize - 1; ++x)
    for (int z = 1; z < kBoardSize - 1; ++z) {
      if (!blocks(CellAt(w, x, z).Decor)) continue;
      const bool onARim = IsKerbPiece(CellAt(w, x, z).Piece);
      for (int ox = -1; ox <= 1; ++ox)
        for (int oz = -1; oz <= 1; ++oz) {
          if (!ox && !oz) continue;
          const TBoardCell& n = CellAt(w, x + ox, z + oz);
          EXPECT_FALSE(blocks(n.Decor) ||
                       (!onARim && OnGround(w, x + ox, z + oz) && IsKerbPiece(n.Piece)))
              << "an obstacle beside the one at " << x << "," << z << ": " << x + ox << ","
              << z + oz;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GdataRoute, testing::Range(1, 15));

} // namespace
