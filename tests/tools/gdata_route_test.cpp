// Every generated level opens gently and shows its way: the start lies on safe ground between
// ball spawners, and the way from the start onto the scales and into the teleport is walked
// without a jump, has ground or a rim beside it everywhere, and no tall decoration stands
// between the chase camera and the creature along it; a body too short for the scales walks
// off them again.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/form.h"
#include "game/levels.h"
#include "game/world.h"
#include "gdata_support.h"
#include "gdata_walk.h"
#include "support/host.h"

namespace {

using namespace gdata_walk;

constexpr int kSafeRadius = 6;
constexpr int kSpawnerReach = 4;
// The chase camera stands 1.25 units east, 2.17 south (toward higher z) and 4 above the
// creature, looking down at it.
constexpr double kCameraDx = 1.25, kCameraDz = 2.165;

class GdataRoute : public testing::TestWithParam<int> {
protected:
  void SetUp() override {
    SKIP_WITHOUT_SAMPLE_DATA();
    Tvform& f = host_.Form();
    f.ExeDir = GdataRoot();
    ASSERT_TRUE(LoadLevel(f, GetParam()));
    host_.World().TeleportCounter = 40; // open, as when the creature walks in
  }
  const TWorld& World() { return host_.World(); }

  THeadlessHost host_;
};

bool TallDecor(int32_t decor) {
  return decor == 1 || decor == 2 || decor == 3 || decor == 5 || decor == 6;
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

TEST_P(GdataRoute, TheWayToTheExitIsWalkedRimmedAndInView) {
  const TWorld& w = World();
  const TLevelParams& p = w.LevelBlock.Params;
  const TCellXZ start{p.StartX, p.StartZ};
  const TCellXZ scales{int(p.ScalesPos.x), int(p.ScalesPos.z)};
  const TCellXZ teleport{int(p.TeleportPos.x), int(p.TeleportPos.z)};
  std::vector<TCellXZ> way = WalkTo(WalkFrom(w, start.first, start.second), scales);
  ASSERT_FALSE(way.empty()) << "the scales cannot be walked onto";
  std::vector<TCellXZ> last = WalkTo(WalkFrom(w, scales.first, scales.second), teleport);
  ASSERT_FALSE(last.empty()) << "the teleport cannot be walked into from the scales";
  EXPECT_LE(last.size(), 3u);
  EXPECT_TRUE(WalkFrom(w, scales.first, scales.second).count(start))
      << "a creature too short for the scales cannot walk off them";
  way.insert(way.end(), last.begin() + 1, last.end());

  for (auto [x, z] : way) {
    for (int ox = -1; ox <= 1; ++ox)
      for (int oz = -1; oz <= 1; ++oz)
        EXPECT_TRUE(OnGround(w, x + ox, z + oz))
            << "a drop beside the way at " << x + ox << "," << z + oz;
    for (double t = 0.1; t <= 1.0; t += 0.1) {
      const int cx = int(x + 0.5 + kCameraDx * t), cz = int(z + 0.5 + kCameraDz * t);
      EXPECT_FALSE(TallDecor(CellAt(w, cx, cz).Decor))
          << "decoration at " << cx << "," << cz << " hides the creature at " << x << "," << z;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, GdataRoute, testing::Range(1, 15));

} // namespace
