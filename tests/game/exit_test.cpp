#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "effect_fixture.h"
#include "game/effects.h"
#include "game/hero.h"
#include "game/level_exit.h"
#include "game/random.h"

namespace {

int CountSound(const std::vector<std::string>& sounds, const std::string& name) {
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

class Exit : public ::testing::Test {
protected:
  TRuleWorld t;

  void SetUp() override {
    t.w.Level = 3;
    t.w.Params().ScalesPos = {60.5f, 1.1f, 60.5f};
    t.w.Params().TeleportPos = {62.5f, 1.0f, 62.5f};
  }

  void OnScales() { t.Hero().Pos = {60.3f, 1.3f, 60.7f}; }
  void OnTeleport() { t.Hero().Pos = {62.4f, 1.2f, 62.6f}; }
};

} // namespace

TEST_F(Exit, TwelveSegmentsOpenTheScalesWhenTheNeedleReachesThirtySix) {
  OnScales();
  t.Body().SegmentCount = 12;
  for (int step = 1; step <= 5; ++step) {
    UpdateScales(t.f);
    ASSERT_EQ(t.w.ScalesNeedle, 6 * step);
  }
  EXPECT_EQ(t.w.TeleportCounter, 0);
  UpdateScales(t.f);
  EXPECT_EQ(t.w.ScalesNeedle, 37);
  EXPECT_EQ(t.w.TeleportCounter, 1);
  EXPECT_EQ(CountSound(t.host.Sounds, "Door"), 1);
  // The cycle jumps to 37 and the chime of 38 comes in the same step.
  EXPECT_EQ(t.f.ScalesCycle, 38);
  EXPECT_EQ(CountSound(t.host.Sounds, "Dong"), 1);
  UpdateScales(t.f);
  EXPECT_EQ(t.w.ScalesNeedle, 37);
  EXPECT_EQ(t.f.ScalesCycle, 39);
}

TEST_F(Exit, ElevenSegmentsStopTheNeedleAtThirtyThree) {
  OnScales();
  t.Body().SegmentCount = 11;
  for (int i = 0; i < 20; ++i) UpdateScales(t.f);
  EXPECT_EQ(t.w.ScalesNeedle, 33);
  EXPECT_EQ(t.w.TeleportCounter, 0);
  t.Hero().Pos.x += 1; // off the scales
  UpdateScales(t.f);
  EXPECT_EQ(t.w.ScalesNeedle, 27);
  for (int i = 0; i < 10; ++i) UpdateScales(t.f);
  EXPECT_EQ(t.w.ScalesNeedle, 0);
}

TEST_F(Exit, ReopeningTheScalesIsSilent) {
  OnScales();
  t.Body().SegmentCount = 20;
  t.w.TeleportCounter = 12;
  t.w.ScalesNeedle = 30;
  UpdateScales(t.f);
  EXPECT_EQ(t.w.ScalesNeedle, 37);
  EXPECT_EQ(t.w.TeleportCounter, 12);
  EXPECT_EQ(CountSound(t.host.Sounds, "Door"), 0);
}

TEST_F(Exit, OnTheLastLevelTheOpenScalesShrinkTheBodyAndStartTheFinale) {
  OnScales();
  t.w.Level = 14;
  t.w.Hero = 4;
  t.Body().SegmentCount = 18;
  t.w.ScalesNeedle = 30;
  UpdateScales(t.f);
  EXPECT_EQ(t.Body().SegmentCount, HeroStartLength[4]);
  EXPECT_EQ(t.w.FinaleCountdown, 200);
  UpdateScales(t.f); // still standing there: the needle follows the shorter body
  EXPECT_EQ(t.w.ScalesNeedle, 3 * HeroStartLength[4]);
}

TEST_F(Exit, TheScalesRestOutsideTheActivationRange) {
  t.Hero().Pos = {90, 0.5f, 90};
  t.w.ScalesNeedle = 30;
  UpdateScales(t.f);
  EXPECT_EQ(t.w.ScalesNeedle, 30);
  EXPECT_EQ(t.f.ScalesCycle, 0);
  EXPECT_EQ(t.w.Effects.Count, 0);
  t.w.GameState = TGameState::LevelEditor;
  UpdateScales(t.f);
  EXPECT_EQ(t.w.ScalesNeedle, 24);
}

TEST_F(Exit, ScalesSparksFollowTheirCycle) {
  t.Hero().Pos = {58, 0.5f, 58};
  int sparks[41] = {};
  for (int step = 0; step < 41; ++step) {
    int before = t.w.Effects.Count;
    UpdateScales(t.f);
    sparks[t.f.ScalesCycle] = t.w.Effects.Count - before;
  }
  // Every step the circling spark, on multiples of 4 up to 36 a rising one, at 38 the lamp.
  for (int c = 0; c <= 40; ++c) {
    int expected = 1 + (c % 4 == 0 && c <= 36) + (c == 38);
    EXPECT_EQ(sparks[c], expected) << c;
  }
  EXPECT_EQ(CountSound(t.host.Sounds, "Dong"), 0); // closed scales are silent
}

TEST_F(Exit, TheTeleportOpensToFortyAndSparklesOnceOpen) {
  t.w.TeleportCounter = 1;
  t.Hero().Pos = {90, 0.5f, 90}; // the opening goes on at any distance
  for (int i = 0; i < 39; ++i) UpdateTeleport(t.f);
  EXPECT_EQ(t.w.TeleportCounter, 40);
  EXPECT_EQ(t.w.Effects.Count, 0);
  for (int i = 0; i < 200; ++i) UpdateTeleport(t.f);
  EXPECT_EQ(t.w.TeleportCounter, 40);
  int sparkles = CountKind(t.w.Effects, TEffectKind::Sparkle);
  EXPECT_GT(sparkles, 60);
  EXPECT_LT(sparkles, 140);
  const TEffect& e = t.w.Effects.Items[FindKind(t.w.Effects, TEffectKind::Sparkle)];
  EXPECT_FLOAT_EQ(e.Pos.y, 1.1f);
  EXPECT_EQ(e.Life, 60);
  EXPECT_FLOAT_EQ(e.Vel.y, 0.02f);
}

// The ring sparkle draws its angle, radius and three colour channels in order, at full precision.
TEST_F(Exit, TheOpenTeleportsSparkleDrawsEveryValueInOrder) {
  t.Hero().Pos = {90, 0.5f, 90};
  t.w.Params().TeleportPos = {0.125f, 1, 0.125f}; // near 0, where a float has fine steps
  t.w.TeleportCounter = 40;
  for (uint32_t seed = 1, found = 0; found < 8; ++seed) {
    RandSeed = seed;
    if (Random(2) != 1) continue;
    ++found;
    ClearEffects(t.w.Effects);
    RandSeed = seed;
    UpdateTeleport(t.f);
    ASSERT_EQ(t.w.Effects.Count, 1);
    RandSeed = seed;
    Random(2);
    const double a = 2 * M_PI * Random();
    const double r = 0.15 + 0.15 * Random();
    const TEffect& e = t.w.Effects.Items[1];
    EXPECT_EQ(e.Pos.x, static_cast<float>(0.125 + r * std::sin(a))) << seed;
    EXPECT_EQ(e.Pos.z, static_cast<float>(0.125 + r * std::cos(a))) << seed;
    EXPECT_EQ(e.Color.r, static_cast<float>(Random())) << seed;
    EXPECT_EQ(e.Color.g, static_cast<float>(Random())) << seed;
    EXPECT_EQ(e.Color.b, static_cast<float>(Random())) << seed;
  }
}

TEST_F(Exit, EnteringTheTeleportFlashesAndFreezesTheCreature) {
  t.w.TeleportCounter = 40;
  t.Body().SegmentCount = 3;
  OnTeleport();
  UpdateTeleport(t.f);
  EXPECT_EQ(t.w.ExitReached, 1);
  EXPECT_EQ(t.w.FadeColor.r, 1);
  EXPECT_EQ(t.w.FadeColor.a, 1);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, 0.1f);
  EXPECT_EQ(CountSound(t.host.Sounds, "Finish"), 1);
  EXPECT_EQ(t.w.Score, 0);
  UpdateTeleport(t.f);
  EXPECT_EQ(t.Hero().Pos.x, 62.5f); // held at the teleport
  EXPECT_EQ(t.Hero().Pos.y, 1.0f);
}

// Steps until the next segment is cashed, in the timer's own float arithmetic.
int CashSteps(float timer) {
  for (int step = 1;; ++step) {
    timer = static_cast<float>(std::max(0.0, timer - 0.3));
    if (timer == 0) return step;
  }
}

class Cash : public ::testing::TestWithParam<float> {};

TEST_P(Cash, OneSegmentEveryFourStepsAfterTheCarriedTimer) {
  const float carried = GetParam();
  TRuleWorld t;
  t.w.Params().TeleportPos = {62.5f, 1.0f, 62.5f};
  t.Hero().Pos = {62.5f, 1.0f, 62.5f};
  t.w.ExitReached = 1;
  t.w.ExitTimer = carried;
  t.Body().SegmentCount = 5;
  std::vector<int> cashedAt;
  for (int step = 1; step <= 30; ++step) {
    int before = t.w.Score;
    UpdateTeleport(t.f);
    if (t.w.Score != before) {
      EXPECT_EQ(t.w.Score - before, 500);
      cashedAt.push_back(step);
    }
  }
  ASSERT_GE(cashedAt.size(), 3u);
  EXPECT_EQ(cashedAt[0], CashSteps(carried));
  EXPECT_EQ(cashedAt[1] - cashedAt[0], CashSteps(1.0f));
  EXPECT_EQ(cashedAt[1] - cashedAt[0], 4);
  EXPECT_EQ(CountSound(t.host.Sounds, "Bon"), static_cast<int>(cashedAt.size()));
}

INSTANTIATE_TEST_SUITE_P(CarriedTimers, Cash, ::testing::Values(0.0f, 1.0f, 2.0f));

TEST(CashTimer, FourStepsPerSegmentAndSevenAfterAFinishedLevel) {
  EXPECT_EQ(CashSteps(1.0f), 4);
  EXPECT_EQ(CashSteps(2.0f), 7);
  EXPECT_EQ(CashSteps(0.0f), 1);
}

TEST_F(Exit, AnEmptyBodyFinishesTheLevelOnce) {
  t.w.TeleportCounter = 40;
  t.Body().SegmentCount = 0;
  t.w.ExitReached = 1;
  t.w.ExitTimer = 0;
  OnTeleport();
  UpdateTeleport(t.f);
  EXPECT_EQ(t.w.LevelFinished, 1);
  EXPECT_EQ(t.w.FadeColor.a, 0.02f);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, -0.02f);
  EXPECT_EQ(t.w.ExitTimer, 2.0f);
  EXPECT_EQ(t.w.Score, 0);
  t.w.FadeColor.a = 0.5f;
  UpdateTeleport(t.f);
  EXPECT_EQ(t.w.FadeColor.a, 0.5f); // not restarted
}

TEST_F(Exit, TeleportLampsFollowTheirCycle) {
  t.Hero().Pos = {58, 0.5f, 58};
  int added[41] = {};
  for (int step = 0; step < 41; ++step) {
    int before = t.w.Effects.Count;
    UpdateTeleport(t.f);
    added[t.f.TeleportCycle] = t.w.Effects.Count - before;
  }
  for (int c = 0; c <= 40; ++c)
    EXPECT_EQ(added[c], (c == 26 || c == 30 || c == 34 || c == 38) ? 1 : 0) << c;
}

TEST(FinalBoss, FinishingFadesToWhiteAndMarksTheEnd) {
  TRuleWorld t;
  t.w.ExitReached = 1;
  FinishFinalBoss(t.f);
  EXPECT_EQ(t.w.FadeColor.r, 1);
  EXPECT_EQ(t.w.FadeColor.a, 0.001f);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, -0.006f);
  EXPECT_EQ(t.f.CameraShake, 1);
  EXPECT_EQ(t.w.ExitReached, 0);
  EXPECT_EQ(t.w.BossBeaten, 1);
  EXPECT_EQ(t.w.LevelFinished, 1);
  EXPECT_EQ(t.host.Sounds, std::vector<std::string>{"Finish"});
}
