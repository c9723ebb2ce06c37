// The unit grid answers every nearness query as the plain scan over the list does, for crowds
// on and off the board, odd radii and flags, and units that move or leave during a pass.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "game/board.h"
#include "game/creature_parts.h"
#include "game/form.h"
#include "game/random.h"
#include "game/unit_grid.h"
#include "game/world_lists.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class UnitGrid : public testing::Test {
protected:
  void SetUp() override {
    RandSeed = 99;
    w.UnitCount = 0;
  }

  TUnit& Add(TVec3 pos, float radius) {
    TUnit u{};
    u.Active = 1;
    u.Alive = 1;
    u.Pos = pos;
    u.Radius = radius;
    AddUnitRecord(w, u);
    return w.Units[w.UnitCount];
  }

  float R(double lo, double hi) { return static_cast<float>(lo + (hi - lo) * Random()); }

  // Every unit asks about a spread of offsets, through the grid and through the scan.
  void ExpectSameAnswers() {
    for (int32_t a = 1; a <= w.UnitCount; ++a)
      for (int k = 0; k < 20; ++k) {
        const TVec3 offset{R(-1.2, 1.2), R(-0.6, 0.6), R(-1.2, 1.2)};
        ASSERT_EQ(FindUnitNearOffset(f, a, offset), FindUnitNearOffset(w, a, offset))
            << "unit " << a << " offset " << offset.x << " " << offset.y << " " << offset.z;
      }
  }

  Tvform f;
  TWorld& w = *f.World;
};

TEST_F(UnitGrid, ACrowdGivesTheScansAnswers) {
  for (int n = 0; n < 127; ++n) Add({R(60, 68), R(0, 1), R(60, 68)}, R(0.2, 0.5));
  TUnitPassGrid grid(f);
  ExpectSameAnswers();
}

TEST_F(UnitGrid, OddUnitsGiveTheScansAnswers) {
  struct TOdd {
    TVec3 pos;
    float radius;
  };
  const TOdd odd[] = {
      {{-3, 0, 10}, 0.3f},      // off the board: filed in an edge cell
      {{-3.4f, 0, 10}, 0.3f},   // its neighbour off the board
      {{200, 0, 200}, 0.5f},    // far off the other edge
      {{200.3f, 0, 200}, 0.5f}, //
      {{0, 0, 0}, 0.5f},        // on a cell corner
      {{2, 0, 2}, 0.5f},        //
      {{2.9f, 0, 2}, 0.5f},     // across a grid line from the last
      {{10, 0, 10}, 3.0f},      // too big for a grid cell
      {{10, 0, 20}, kInf},      // near to every finite point
      {{30, 0, 30}, kNaN},      // near to nothing
      {{31, 0, 30}, -1},        //
      {{32, 0, 30}, 0},         //
      {{kNaN, 0, 30}, 0.5f},    // no place: near to nothing
      {{40, kInf, 40}, 0.5f},   //
      {{-kInf, 0, 40}, 0.5f},   //
  };
  for (const TOdd& u : odd) Add(u.pos, u.radius);
  for (const TOdd& u : odd) Add({u.pos.x + 0.4f, u.pos.y, u.pos.z - 0.3f}, 0.3f);
  TUnitPassGrid grid(f);
  ExpectSameAnswers();
  // A point with no place asks the scan.
  EXPECT_EQ(FindUnitNearOffset(f, 1, {kNaN, 0, 0}), FindUnitNearOffset(w, 1, {kNaN, 0, 0}));
  EXPECT_EQ(FindUnitNearOffset(f, 1, {kInf, 0, 0}), FindUnitNearOffset(w, 1, {kInf, 0, 0}));
}

TEST_F(UnitGrid, TheLowestSlotWins) {
  Add({50, 0, 50}, 0.3f);
  Add({50.05f, 0, 50}, 0.3f);
  Add({50, 0, 50.05f}, 0.3f);
  Add({49.9f, 0, 50.1f}, 0.3f);
  TUnitPassGrid grid(f);
  EXPECT_EQ(FindUnitNearOffset(f, 1, {0, 0, 0}), 2);
  EXPECT_EQ(FindUnitNearOffset(f, 2, {0, 0, 0}), 1);
  EXPECT_TRUE(UnitNearOffset(f, 4, {0, 0, 0}));
}

TEST_F(UnitGrid, FlagsAreReadAtEachQuery) {
  Add({50, 0, 50}, 0.3f);
  TUnit& other = Add({50.2f, 0, 50}, 0.3f);
  other.Alive = 0;
  TUnitPassGrid grid(f);
  EXPECT_EQ(FindUnitNearOffset(f, 1, {0, 0, 0}), 0);
  other.Alive = 1;
  EXPECT_EQ(FindUnitNearOffset(f, 1, {0, 0, 0}), 2);
  other.Active = 0;
  EXPECT_EQ(FindUnitNearOffset(f, 1, {0, 0, 0}), 0);
}

TEST_F(UnitGrid, MovesAndRemovalsDuringThePassStayExact) {
  for (int n = 0; n < 60; ++n) Add({R(60, 66), 0, R(60, 66)}, 0.28f);
  TUnitPassGrid grid(f);
  for (int round = 0; round < 5; ++round) {
    for (int32_t i = 1; i <= w.UnitCount; ++i) {
      // Each unit moves, some far (a jump across the board, off it and back) ...
      TVec3& p = w.Units[i].Pos;
      p.x += R(-0.3, 0.3);
      p.z += R(-0.3, 0.3);
      if (i % 17 == round) p = {R(-5, 135), 0, R(-5, 135)};
      if (i % 23 == round) w.Units[i].Radius = R(0.1, 2.5);
      grid.Stepped(i);
    }
    ExpectSameAnswers();
    // ... and a few leave the list, the last record filling each hole.
    RemoveUnit(w, 1 + round * 7);
    RemoveUnit(w, 3 + round * 5);
    ExpectSameAnswers();
  }
}

// A later pass refiles only the units that stand elsewhere than they were filed, and still
// answers as the scan does when units moved, grew or lost their place between passes, or the
// whole world was replaced.
TEST_F(UnitGrid, ALaterPassStaysExact) {
  for (int n = 0; n < 60; ++n) Add({R(60, 66), 0, R(60, 66)}, 0.3f);
  { TUnitPassGrid grid(f); }
  const auto saved = std::make_unique<TWorld>(w);
  for (int round = 0; round < 6; ++round) {
    for (int32_t i = 1; i <= w.UnitCount; ++i) {
      if (i % 3 == round % 3) continue; // some stand still
      TUnit& u = w.Units[i];
      u.Pos.x += R(-0.6, 0.6);
      u.Pos.z += R(-0.6, 0.6);
      if (i % 11 == round) u.Radius = R(0.1, 9);
      if (i % 13 == round) u.Pos.x = kNaN;
      if (i % 17 == round) u.Pos = {R(-5, 135), 0, R(-5, 135)};
    }
    if (round == 4) *f.World = *saved; // the world put back as it was at the first pass
    TUnitPassGrid grid(f);
    ExpectSameAnswers();
  }
}

// The tongue's licks through the grid leave the world as the scan over the list does: odd
// units the grid has no place for are licked too, and a lick that destroys a unit (the last
// record filling its hole) hands the rest of the probe to the scan.
TEST_F(UnitGrid, TheTonguesLicksMatchTheScan) {
  for (int round = 0; round < 40; ++round) {
    w.UnitCount = 0;
    TUnit& hero = Add({64, 0, 64}, 0.4f);
    hero.ActState = 1;
    hero.Anim = R(2, 17);
    hero.Heading = R(0, 6.3);
    for (int n = 0; n < 60; ++n) {
      TUnit& e = Add({R(61, 67), R(-0.2, 0.2), R(61, 67)}, R(0.2, 0.5));
      e.Health = Random(3) == 0 ? 5 : 100;
      e.Alive = Random(8) == 0 ? 0 : 1;
    }
    Add({kNaN, 0, 64}, 0.3f);
    Add({64, 0, 64}, kNaN);
    Add({64, 0, 64}, 0);
    Add({64, 0, 64}, 40);
    const uint32_t seed = RandSeed;
    Tvform scan;
    *scan.World = w;
    EatOrProbe(scan);
    RandSeed = seed;
    {
      TUnitPassGrid grid(f);
      EatOrProbe(f);
    }
    ASSERT_EQ(std::memcmp(&w, scan.World.get(), sizeof(TWorld)), 0) << "round " << round;
  }
}

TEST_F(UnitGrid, OutsideAPassTheScanAnswers) {
  Add({50, 0, 50}, 0.3f);
  Add({50.2f, 0, 50}, 0.3f);
  {
    TUnitPassGrid grid(f);
    EXPECT_TRUE(f.UnitGrid.Live);
  }
  EXPECT_FALSE(f.UnitGrid.Live);
  w.Units[2].Pos.x = 90; // moved with no pass to refile it
  EXPECT_EQ(FindUnitNearOffset(f, 1, {0, 0, 0}), 0);
}

} // namespace
