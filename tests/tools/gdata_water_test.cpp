// No water or void of a generated level holds the creature: dropped into it anywhere, beside an
// island or at the board's corners, and left alone, it stays at the water line until the sharks
// (or the void) take a life, even when a shield keeps it safe for a while, and it is back at the
// start a moment later.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "game/board.h"
#include "game/form.h"
#include "game/world_lists.h"
#include "gdata_support.h"
#include "gdata_walk.h"
#include "support/host.h"

namespace {

using namespace gdata_walk;

constexpr int kWaterLevels[] = {3, 4, 9, 10, 11, 12};
constexpr int kSteps = 1200;   // 30 seconds
constexpr float kShield = 120; // a shield bonus' protection

enum class TDrop { BesideTheExit, NorthWestCorner, SouthEastCorner };
constexpr const char* kDropNames[] = {"BesideTheExit", "NorthWestCorner", "SouthEastCorner"};

void PrintTo(TDrop drop, std::ostream* os) {
  *os << kDropNames[int(drop)];
}

// The water cell just east of the exit's island, or a corner of the board the head is kept on.
TVec3 DropPoint(const TWorld& w, TDrop drop) {
  if (drop == TDrop::NorthWestCorner) return {14.5f, 1, 14.5f};
  if (drop == TDrop::SouthEastCorner) return {119.5f, 1, 119.5f};
  const int z = int(w.LevelBlock.Params.ScalesPos.z);
  int x = int(w.LevelBlock.Params.ScalesPos.x);
  while (OnGround(w, x, z)) ++x;
  return {x + 1.5f, 1, z + 0.5f};
}

using TWaterCase = std::tuple<int, TDrop, bool>;

class GdataWater : public testing::TestWithParam<TWaterCase> {};

std::string CaseName(const testing::TestParamInfo<TWaterCase>& info) {
  return "Level" + std::to_string(std::get<0>(info.param)) +
         kDropNames[int(std::get<1>(info.param))] + (std::get<2>(info.param) ? "Shielded" : "");
}

TEST_P(GdataWater, ADropIntoTheWaterCostsALifeAndEnds) {
  SKIP_WITHOUT_SAMPLE_DATA();
  const auto [level, drop, shielded] = GetParam();
  THeadlessHost host;
  StartSampleLevel(host, level);
  TWorld& w = host.World();
  ASSERT_EQ(w.Level, level);
  host.Steps(60);
  ASSERT_EQ(w.LevelBlock.Params.HasWater, 1);
  TUnit& u = w.Units[kPlayerUnit];
  const int32_t lives = w.Bodies[kPlayerUnit].Lives;
  u.Pos = DropPoint(w, drop);
  ASSERT_FALSE(OnGround(w, int(u.Pos.x), int(u.Pos.z)));
  u.Vel = {0, 0, 0};
  w.Bodies[kPlayerUnit].Invulnerability = shielded ? kShield : 0;

  int step = 0;
  for (; step < kSteps && w.Bodies[kPlayerUnit].Lives == lives; ++step) {
    host.Steps(1);
    if (u.Alive) {
      EXPECT_GE(u.Pos.y, -0.01f) << "below the water line at step " << step;
    }
  }
  EXPECT_EQ(w.Bodies[kPlayerUnit].Lives, lives - 1) << "still alive after " << step << " steps";
  host.Steps(60);
  EXPECT_EQ(u.Alive, 1);
  EXPECT_EQ(int(u.Pos.x), w.RespawnX);
  EXPECT_EQ(int(u.Pos.z), w.RespawnZ);
}

INSTANTIATE_TEST_SUITE_P(Levels, GdataWater,
                         testing::Combine(testing::ValuesIn(kWaterLevels),
                                          testing::Values(TDrop::BesideTheExit,
                                                          TDrop::NorthWestCorner,
                                                          TDrop::SouthEastCorner),
                                          testing::Bool()),
                         CaseName);

} // namespace
