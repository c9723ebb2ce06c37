// Reading the way off the board: the run of path cells from the start, and the scales and the
// teleport where it ends.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "engine/delphi_math.h"
#include "human/way.h"
#include "support/host.h"
#include "support/named_case.h"
#include "tools/gdata_support.h"
#include "tools/sample_data/level_path.h"

namespace {

constexpr int32_t kLand = 1, kLandRampUpEast = 6, kPavingRampUpSouth = 7;

void Paint(TWorld& w, int x0, int z0, int x1, int z1, int32_t height, int32_t piece) {
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) w.Cell(x, z) = {height, 0, piece, 0};
}

// Land at height 4 with a paved run north along x = 20 from the start at z = 40, the scales at
// z = 30 a quarter below it, the teleport north of them and the ramp back up east of them.
void PaintExit(TWorld& w, int x, int z) {
  Paint(w, x, z - 1, x, z, 3, kPathPaving);
  Paint(w, x + 1, z, x + 1, z, 3, kLandRampUpEast);
}

void PaintStraightRun(TWorld& w) {
  Paint(w, 16, 26, 26, 44, 4, kLand);
  Paint(w, 20, 31, 20, 40, 4, kPathPaving);
  PaintExit(w, 20, 30);
}

using named_case::PrintTo;

struct TWayCase {
  const char* Name;
  std::function<void(TWorld&)> PaintBoard;
  TCell Start;
  bool Found;
};

const TWayCase kWayCases[] = {
    {"StraightRun", PaintStraightRun, {20, 40}, true},
    {"TwoWideRun",
     [](TWorld& w) {
       PaintStraightRun(w);
       Paint(w, 21, 31, 21, 40, 4, kPathPaving);
     },
     {20, 40},
     true},
    // The foot of a ramp down northward is a quarter below the ramp with paving north of it, as
    // the scales are, but the run goes on beyond it.
    {"RampDownOnTheWay",
     [](TWorld& w) {
       PaintStraightRun(w);
       Paint(w, 16, 37, 26, 44, 6, kLand);
       Paint(w, 20, 37, 20, 40, 6, kPathPaving);
       Paint(w, 20, 36, 20, 36, 5, kPavingRampUpSouth);
     },
     {20, 40},
     true},
    // Only the run joined to the start counts, however another run ends.
    {"AnotherRunElsewhere",
     [](TWorld& w) {
       PaintStraightRun(w);
       Paint(w, 40, 31, 40, 40, 4, kPathPaving);
       PaintExit(w, 40, 30);
     },
     {20, 40},
     true},
    {"RunWithoutSunkEnd",
     [](TWorld& w) {
       PaintStraightRun(w);
       Paint(w, 20, 29, 20, 30, 4, kPathPaving);
     },
     {20, 40},
     false},
    {"StartOffThePath", PaintStraightRun, {18, 40}, false},
};

class WayReading : public testing::TestWithParam<TWayCase> {};

TEST_P(WayReading, FindsTheExitAtTheEndOfTheRunFromTheStart) {
  auto w = std::make_unique<TWorld>();
  GetParam().PaintBoard(*w);
  TWay way;
  ASSERT_EQ(ReadWay(*w, GetParam().Start, way), GetParam().Found);
  if (!GetParam().Found) return;
  EXPECT_EQ(way.Scales.X, 20);
  EXPECT_EQ(way.Scales.Z, 30);
  EXPECT_EQ(way.Teleport.X, 20);
  EXPECT_EQ(way.Teleport.Z, 29);
  EXPECT_FLOAT_EQ(way.DeviceTop, 0.75f);
  for (const TCell c : way.Cells) EXPECT_TRUE(c.X == 20 || c.X == 21) << c.X << " " << c.Z;
}

INSTANTIATE_TEST_SUITE_P(Boards, WayReading, testing::ValuesIn(kWayCases),
                         [](const testing::TestParamInfo<TWayCase>& info) {
                           return info.param.Name;
                         });

// What a player reads off each sample level leads to the exit the level itself names.
TEST(WayReading, LeadsToTheExitOfEverySampleLevel) {
  SKIP_WITHOUT_SAMPLE_DATA();
  for (int32_t level = 1; level <= 14; ++level) {
    SCOPED_TRACE(level);
    THeadlessHost host;
    StartSampleLevel(host, level);
    const TWorld& w = host.World();
    const TLevelParams& p = w.Params();
    TWay way;
    ASSERT_TRUE(ReadWay(w, {p.StartX, p.StartZ}, way));
    EXPECT_EQ(way.Scales.X, Trunc(p.ScalesPos.x));
    EXPECT_EQ(way.Scales.Z, Trunc(p.ScalesPos.z));
    EXPECT_EQ(way.Teleport.X, Trunc(p.TeleportPos.x));
    EXPECT_EQ(way.Teleport.Z, Trunc(p.TeleportPos.z));
    EXPECT_FLOAT_EQ(way.DeviceTop, p.ScalesPos.y);
  }
}

} // namespace
