// The board as far as the pilot has seen it: the way from the start grows as its paving comes
// into the picture, and plans never lead over ground that has not.

#include <gtest/gtest.h>

#include <memory>

#include "autopilot/route_field.h"
#include "human/known_map.h"

namespace {

constexpr int32_t kLand = 1, kPaving = 19;

// Land at height 4 with a paved run north along x = 20 from the start at z = 40 to z = 20, and
// a stretch of paving of its own east of it.
std::unique_ptr<TWorld> Board() {
  auto w = std::make_unique<TWorld>();
  for (int x = 10; x <= 30; ++x)
    for (int z = 15; z <= 45; ++z) w->Cell(x, z) = {4, 0, kLand, 0};
  for (int z = 20; z <= 40; ++z) w->Cell(20, z).Piece = kPaving;
  for (int z = 30; z <= 35; ++z) w->Cell(26, z).Piece = kPaving;
  return w;
}

// A frame that shows the cells x0..x1 by z0..z1.
TPercept Showing(const TWorld& w, int x0, int z0, int x1, int z1) {
  TPercept p;
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) {
      const TBoardCell& c = w.Cell(x, z);
      p.Cells.push_back({x, z, c.Height, c.Piece, c.Decor});
    }
  return p;
}

TEST(KnownMap, LearnsTheWayAsItsPavingShows) {
  auto w = Board();
  TKnownMap map;
  map.SetStart({20, 40});
  map.See(Showing(*w, 14, 33, 30, 42));
  EXPECT_EQ(map.Way().size(), 8u);
  TCell on{};
  ASSERT_TRUE(map.WayOn(on));
  EXPECT_EQ(on.X, 20);
  EXPECT_EQ(on.Z, 33);
  EXPECT_FALSE(map.OnWay(26, 33)); // paving, but not joined to the start

  map.See(Showing(*w, 14, 24, 30, 32));
  ASSERT_TRUE(map.WayOn(on));
  EXPECT_EQ(on.Z, 24);
  map.See(Showing(*w, 14, 15, 30, 23));
  EXPECT_EQ(map.Way().size(), 21u);
  EXPECT_FALSE(map.WayOn(on)); // all of it seen
}

TEST(KnownMap, PlansLeadOnlyOverSeenGround) {
  auto w = Board();
  TKnownMap map;
  map.SetStart({20, 40});
  map.See(Showing(*w, 14, 33, 30, 42));
  map.See(Showing(*w, 14, 20, 30, 26));
  TRouteField field;
  field.Build(map, {20.5f, 1, 38.5f});
  EXPECT_LT(field.DistanceFrom({20.5f, 1, 34.5f}), 5);
  EXPECT_GE(field.DistanceFrom({20.5f, 1, 22.5f}), TRouteField::kUnreachable);

  map.See(Showing(*w, 14, 27, 30, 32));
  field.Build(map, {20.5f, 1, 38.5f});
  EXPECT_NEAR(field.DistanceFrom({20.5f, 1, 22.5f}), 16, 1e-9);
}

// The booth stands as a wall until its door has been seen sunk all the way.
TEST(KnownMap, TheTeleportOpensWhenItsDoorShowsDown) {
  auto w = Board();
  TKnownMap map;
  map.See(Showing(*w, 14, 15, 30, 45));
  TPercept p;
  p.TeleportSeen = true;
  p.Teleport = {20.5f, 1, 19.5f};
  for (const float sunk : {0.0f, 0.6f, 1.2f}) {
    SCOPED_TRACE(sunk);
    p.DoorSunk = sunk;
    map.See(p);
    EXPECT_EQ(map.DoorDown(), sunk == 1.2f);
    EXPECT_FLOAT_EQ(map.HeightAt(20.5, 19.5), sunk == 1.2f ? 1 : 2.4f);
  }
}

// Eyes that err may first put the creature beside the paving it starts on: the way still shows
// once they see it on the paving.
TEST(KnownMap, TakesTheStartFromASightingOnThePaving) {
  auto w = Board();
  TKnownMap map;
  TPercept beside = Showing(*w, 14, 33, 30, 42);
  beside.CreatureSeen = true;
  beside.Creature = {21.1f, 4, 40.5f};
  map.See(beside);
  EXPECT_TRUE(map.Way().empty());

  TPercept on = beside;
  on.Creature = {20.6f, 4, 40.4f};
  map.See(on);
  EXPECT_EQ(map.Way().size(), 8u);
  TPercept later = on;
  later.Creature = {26.5f, 4, 33.5f}; // on paving of its own, not joined to the way
  map.See(later);
  EXPECT_EQ(map.Way().size(), 8u);
  EXPECT_TRUE(map.OnWay(20, 40));
}

} // namespace
