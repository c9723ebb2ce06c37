#include <gtest/gtest.h>

#include <cmath>

#include "effect_fixture.h"
#include "game/balls.h"

namespace {

class Sharks : public ::testing::Test {
protected:
  TRuleWorld t;

  void SetUp() override {
    t.w.Params().HasWater = 1;
    t.w.SharkAlarm = 1;
    t.Hero().Pos = {64.5f, 0.1f, 64.5f};
    for (int k = 1; k <= 19; ++k) {
      double a = 2 * M_PI * k / 19;
      t.w.Sharks[k] = {static_cast<float>(64.5 + 16 * std::sin(a)),
                       0.5f,
                       static_cast<float>(64.5 + 12 * std::cos(a)),
                       0,
                       0,
                       0};
    }
  }

  float DistanceToHero(int k) {
    return std::hypot(t.w.Sharks[k].X - t.Hero().Pos.x, t.w.Sharks[k].Z - t.Hero().Pos.z);
  }
};

} // namespace

TEST_F(Sharks, ChaseTheCreatureAtTheDifficultysSpeed) {
  for (int32_t difficulty : {0, 1, 2}) {
    static const float kFactor[3] = {0.8f, 0.9f, 1.0f};
    t.w.Difficulty = difficulty;
    SetUp();
    float before = DistanceToHero(5);
    UpdateSharks(t.f);
    // From rest one step moves by a = 0.08 f, then the speed is damped by 0.8.
    float a = static_cast<float>(0.08 * kFactor[difficulty]);
    EXPECT_NEAR(before - DistanceToHero(5), a, 1e-4) << difficulty;
    EXPECT_NEAR(std::hypot(t.w.Sharks[5].VelX, t.w.Sharks[5].VelZ), 0.8 * a, 1e-4);
    EXPECT_FLOAT_EQ(t.w.Sharks[5].Wobble, 0.1f);
  }
}

TEST_F(Sharks, TopSpeedIsCappedOnEachAxis) {
  for (int i = 0; i < 30; ++i) UpdateSharks(t.f);
  for (int k = 1; k <= 19; ++k) {
    EXPECT_LE(std::fabs(t.w.Sharks[k].VelX), 0.8f * 0.71f + 1e-6f);
    EXPECT_LE(std::fabs(t.w.Sharks[k].VelZ), 0.8f * 0.71f + 1e-6f);
  }
  // Heading follows the motion: (cos h, -sin h) along the velocity before damping.
  const TShark& s = t.w.Sharks[7];
  double len = std::hypot(s.VelX, s.VelZ);
  EXPECT_NEAR(std::cos(s.Heading), s.VelX / len, 0.01);
  EXPECT_NEAR(-std::sin(s.Heading), s.VelZ / len, 0.01);
}

TEST_F(Sharks, ABiteAtTheWaterLineKills) {
  t.w.Sharks[3] = {64.5f, 0, 64.0f, 0, 0, 0}; // bite point 0.5 ahead in z at height 0
  UpdateSharks(t.f);
  EXPECT_EQ(t.Hero().Alive, 0);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, -0.04f);
  // The loop stopped at the bite: the sharks behind it did not move.
  EXPECT_EQ(t.w.Sharks[4].Wobble, 0);
}

// The reach is 3 radii exactly: 0.63f lies just beyond 3 x 0.21f, the float below it within.
TEST_F(Sharks, TheBiteReachesThreeRadiiExactly) {
  for (auto [height, bites] : {std::pair{0.63f, false}, {std::nextafter(0.63f, 0.0f), true}}) {
    // Stand the creature right above where shark 1's bite point lands after its step.
    TVec3 at{64.5f, height, 64.5f};
    for (int i = 0; i < 8; ++i) {
      TRuleWorld probe;
      probe.w.Params().HasWater = 1;
      probe.w.SharkAlarm = 1;
      probe.Body().Invulnerability = 1;
      probe.Hero().Pos = at;
      probe.w.Sharks[1] = {64.5f, 0, 64.0f, 0, 0, 0};
      UpdateSharks(probe.f);
      const TShark& s = probe.w.Sharks[1];
      at.x = static_cast<float>(s.X + 0.5 * std::sin(s.Wobble));
      at.z = static_cast<float>(s.Z + 0.5 * std::cos(s.Wobble));
    }
    t.Hero().Alive = 1;
    t.Hero().Pos = at;
    t.w.FadeSpeed = 0;
    t.w.Sharks[1] = {64.5f, 0, 64.0f, 0, 0, 0};
    UpdateSharks(t.f);
    EXPECT_EQ(t.Hero().Alive, bites ? 0 : 1) << height;
  }
}

TEST_F(Sharks, NoBiteForAProtectedOrHighCreature) {
  t.w.Sharks[3] = {64.5f, 0, 64.0f, 0, 0, 0};
  t.Body().Invulnerability = 3;
  UpdateSharks(t.f);
  EXPECT_EQ(t.Hero().Alive, 1);
  EXPECT_NE(t.w.Sharks[4].Wobble, 0); // they keep chasing

  t.Body().Invulnerability = 0;
  t.Hero().Pos.y = 1.0f; // the bite point lies at height 0
  t.w.Sharks[3] = {64.5f, 0, 64.0f, 0, 0, 0};
  UpdateSharks(t.f);
  EXPECT_EQ(t.Hero().Alive, 1);
}

TEST_F(Sharks, StayStillWithoutAlarmWaterOrInWorldSix) {
  for (int variant = 0; variant < 3; ++variant) {
    SetUp();
    if (variant == 0) t.w.SharkAlarm = 0;
    if (variant == 1) t.w.Params().HasWater = 0;
    if (variant == 2) t.w.World6 = 1;
    TShark before = t.w.Sharks[2];
    UpdateSharks(t.f);
    EXPECT_EQ(t.w.Sharks[2].X, before.X) << variant;
    EXPECT_EQ(t.w.Sharks[2].Wobble, before.Wobble) << variant;
    t.w.World6 = 0;
  }
}
