// The fourteen generated levels are fourteen layouts, not one: their land, its heights and their
// exits lie elsewhere, and the way from the start to the scales grows longer from level to level.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

#include "game/form.h"
#include "game/levels.h"
#include "gdata_support.h"
#include "gdata_walk.h"
#include "support/host.h"

namespace {

using namespace gdata_walk;

constexpr int kLevels = 14;

struct TLayoutSeen {
  std::map<TCellXZ, int32_t> Land; // the height of every cell with ground
  TCellXZ Scales;
  size_t Way = 0; // cells of the walk over the path from the start onto the scales
};

std::vector<TLayoutSeen> SeeAll() {
  std::vector<TLayoutSeen> seen(kLevels + 1);
  for (int n = 1; n <= kLevels; ++n) {
    THeadlessHost host;
    UseSampleData(host);
    EXPECT_TRUE(LoadLevel(host.Form(), n)) << n;
    TWorld& w = host.World();
    const TLevelParams& p = w.LevelBlock.Params;
    TLayoutSeen& s = seen[n];
    for (int x = 0; x < kBoardSize; ++x)
      for (int z = 0; z < kBoardSize; ++z)
        if (OnGround(w, x, z)) s.Land[{x, z}] = CellAt(w, x, z).Height;
    s.Scales = {int(p.ScalesPos.x), int(p.ScalesPos.z)};
    s.Way = WalkTo(WalkThePath(w), s.Scales).size();
  }
  return seen;
}

TEST(GdataLayouts, EveryLevelHasLandAndAnExitOfItsOwn) {
  SKIP_WITHOUT_SAMPLE_DATA();
  const std::vector<TLayoutSeen> seen = SeeAll();
  for (int a = 1; a <= kLevels; ++a)
    for (int b = a + 1; b <= kLevels; ++b) {
      size_t shared = 0; // cells with ground of the same height in both
      for (const auto& [c, height] : seen[a].Land) {
        const auto other = seen[b].Land.find(c);
        shared += other != seen[b].Land.end() && other->second == height;
      }
      const size_t either = seen[a].Land.size() + seen[b].Land.size() - shared;
      EXPECT_LT(2 * shared, either)
          << "levels " << a << " and " << b << " share most of their land";
      EXPECT_NE(seen[a].Scales, seen[b].Scales) << "levels " << a << " and " << b;
    }
}

TEST(GdataLayouts, TheWayGrowsFromLevelToLevel) {
  SKIP_WITHOUT_SAMPLE_DATA();
  const std::vector<TLayoutSeen> seen = SeeAll();
  for (int n = 1; n <= kLevels; ++n) {
    std::printf("level %d: the way is %zu cells\n", n, seen[n].Way);
    ASSERT_GT(seen[n].Way, 0u) << n;
  }
  for (int n = 2; n < kLevels; ++n) EXPECT_GT(seen[n].Way, seen[n - 1].Way) << n;
  EXPECT_GT(seen[kLevels].Way, seen[kLevels - 2].Way) << "the finale's way";
}

} // namespace
