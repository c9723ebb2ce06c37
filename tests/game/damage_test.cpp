/*
 * Follows the hero from a hit through death and fade to respawn or game over. HurtHero and
 * TakeSegments either throw the creature up or, with no segment left, lead to the same death as
 * KillHero, which starts a fade that UpdateFade advances step by step. When the screen is fully
 * dark the respawn runs, and it either rebuilds the body at the checkpoint or, with no life left,
 * sets GameOver and lets the fade lead to the score screen. The tests share no state except
 * RandSeed, which the burst test sets itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effect_fixture.h"
#include "game/damage.h"
#include "game/fade.h"
#include "game/hero.h"
#include "game/random.h"

TEST(Hurt, AHitThrowsTheCreatureUpAndProtectsIt) {
  TRuleWorld t;
  t.Body().SegmentCount = 4;
  t.Body().Shield = 1;
  HurtHero(t.f);
  EXPECT_EQ(t.Body().Invulnerability, 60.0f);
  EXPECT_EQ(t.Body().Tumble, 1);
  EXPECT_EQ(t.Body().Shield, 0);
  EXPECT_FLOAT_EQ(t.Hero().Vel.y, 0.2f);
  EXPECT_EQ(t.Hero().Alive, 1);
}

TEST(Hurt, AHitWithNoSegmentLeftKills) {
  // Zero and a negative count must both kill, because TakeSegments can push the count below zero
  // and does not stop at it.
  for (int32_t segments : {0, -3}) {
    TRuleWorld t;
    t.Body().SegmentCount = segments;
    HurtHero(t.f);
    EXPECT_EQ(t.Body().SegmentCount, segments); // the count is left as the hit made it
    EXPECT_EQ(t.Hero().Alive, 0);
    EXPECT_EQ(t.Body().Tumble, 0);
    EXPECT_EQ(t.host.Sounds, std::vector<std::string>{"Shpok"});
  }
}

TEST(Hurt, TakingMoreSegmentsThanLeftGoesBelowZeroAndKills) {
  TRuleWorld t;
  t.Body().SegmentCount = 2;
  TakeSegments(t.f, 7);
  // The count is not held at zero: 2 - 7 stays -5.
  EXPECT_EQ(t.Body().SegmentCount, -5);
  EXPECT_EQ(t.Hero().Alive, 0);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, -0.04f);
}

// A creature that lies dead is hit like a live one; its respawn starts it afresh.
TEST(Hurt, ADeadCreatureIsHitLikeALiveOne) {
  TRuleWorld t;
  t.w.Hero = 3;
  t.Body().Lives = 2;
  t.Body().SegmentCount = 6;
  KillHero(t.f, false);
  // The first death already played its sound and added its burst. Clearing the sounds and noting
  // the effect count lets the later checks see only what the new hits add.
  t.host.Sounds.clear();
  const int32_t effects = t.w.Effects.Count;

  TakeSegments(t.f, 2); // segments left: thrown up and protected where it lies
  EXPECT_EQ(t.Body().SegmentCount, 4);
  EXPECT_EQ(t.Body().Invulnerability, 60.0f);
  EXPECT_EQ(t.Body().Tumble, 1);
  EXPECT_EQ(t.Hero().Alive, 0);

  // The hit before left 60 of protection. Clearing it lets the next call meet an unprotected
  // creature.
  t.Body().Invulnerability = 0;
  TakeSegments(t.f, 7); // none left: another burst, silent, and the running fade goes on
  EXPECT_EQ(t.Body().SegmentCount, -3);
  EXPECT_EQ(t.w.Effects.Count, effects + 35);
  EXPECT_TRUE(t.host.Sounds.empty());
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, -0.04f);

  RespawnHero(t.f);
  EXPECT_EQ(t.Body().SegmentCount, HeroStartLength[3]);
  EXPECT_EQ(t.Body().Invulnerability, 3.0f);
  EXPECT_EQ(t.Body().Tumble, 0);
}

TEST(Death, BurstsSoundsAndFadesToBlack) {
  TRuleWorld t;
  t.Hero().Pos = {30.5f, 2, 40.5f};
  KillHero(t.f, false);
  EXPECT_EQ(t.Hero().Alive, 0);
  EXPECT_EQ(t.host.Sounds, std::vector<std::string>{"Shpok"});
  ASSERT_EQ(t.w.Effects.Count, 35);
  for (int i = 1; i <= 35; ++i) {
    const TEffect& e = t.w.Effects.Items[i];
    ASSERT_TRUE(e.Kind == 1 || e.Kind == 2);
    ASSERT_EQ(e.Life, 57);
    // The sideways offset is at most 0.1 and is divided by 4, hence 0.025 around the centre. The
    // upward offset is at least 0.075 and is halved, hence 0.0375 above it.
    ASSERT_NEAR(e.Pos.x, 30.5f, 0.025f + 1e-5f);
    ASSERT_GE(e.Pos.y, 2 + 0.0375f - 1e-5f);
    ASSERT_GE(e.Size, 0.3f);
    ASSERT_LT(e.Size, 0.4f);
    ASSERT_FLOAT_EQ(e.Spin.z, -0.007f);
    ASSERT_EQ(e.Color.r + e.Color.g + e.Color.b + e.Color.a, 4.0f); // white
  }
  EXPECT_EQ(t.w.FadeColor.a, 0);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, -0.04f);
}

// Each particle draws its offset, its kind and its size in that order, at full precision.
TEST(Death, TheBurstDrawsEveryValueInOrder) {
  for (uint32_t seed : {1u, 77u, 4096u, 123456789u}) {
    TRuleWorld t;
    t.Hero().Pos = {30.5f, 2, 40.5f};
    // The seed is set directly before the kill and again before the replay, so both read the same
    // sequence. One draw added, dropped or swapped in the burst would shift the values that follow
    // it.
    RandSeed = seed;
    KillHero(t.f, false);
    ASSERT_EQ(t.w.Effects.Count, 35);
    RandSeed = seed;
    for (int i = 1; i <= 35; ++i) {
      // Each offset is rounded to single precision before it is divided in double precision. The
      // replay must round at the same points, because the results are compared exactly.
      const float dx = static_cast<float>(0.2 * Random() - 0.1);
      const float dy = static_cast<float>(0.075 * Random() + 0.075);
      const float dz = static_cast<float>(0.2 * Random() - 0.1);
      const int32_t kind = Random(2) + 1;
      const float size = static_cast<float>(0.3 + 0.1 * Random());
      const TEffect& e = t.w.Effects.Items[i];
      EXPECT_EQ(e.Kind, kind) << seed << " " << i;
      EXPECT_EQ(e.Pos.x, static_cast<float>(30.5 + dx / 4.0)) << seed << " " << i;
      EXPECT_EQ(e.Pos.y, static_cast<float>(2 + dy / 2.0)) << seed << " " << i;
      EXPECT_EQ(e.Pos.z, static_cast<float>(40.5 + dz / 4.0)) << seed << " " << i;
      EXPECT_EQ(e.Vel.x, static_cast<float>(dx / 12.5)) << seed << " " << i;
      // The upward offset lies between 0.075 and 0.15, so this speed is 0.006 to 0.012 and
      // particles start out rising.
      EXPECT_EQ(e.Vel.y, static_cast<float>(dy / 12.5)) << seed << " " << i;
      EXPECT_EQ(e.Size, size) << seed << " " << i;
    }
  }
}

TEST(Death, ADeadCreatureBurstsSilentlyAndKeepsItsFade) {
  TRuleWorld t;
  KillHero(t.f, true); // the fall: no burst, no sound
  EXPECT_EQ(t.w.Effects.Count, 0);
  EXPECT_TRUE(t.host.Sounds.empty());
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, -0.04f);
  UpdateFade(t.f);
  UpdateFade(t.f);
  KillHero(t.f, false); // a second death in the same fade
  EXPECT_EQ(t.w.Effects.Count, 35);
  EXPECT_TRUE(t.host.Sounds.empty());
  // Two steps of 0.04 give 0.08. A fade started afresh by the second death would read 0 here.
  EXPECT_FLOAT_EQ(t.w.FadeColor.a, 0.08f);
}

TEST(Death, AtTheEndOfTheFadeTheCreatureIsRespawned) {
  TRuleWorld t;
  t.Body().Lives = 3;
  KillHero(t.f, false);
  int steps = 0;
  // The cap of 100 ends the loop if the respawn does not come. At 0.04 a step, full black takes 1
  // / 0.04 = 25 steps.
  while (t.Body().Lives == 3 && steps < 100) {
    UpdateFade(t.f);
    ++steps;
  }
  EXPECT_EQ(steps, 25);
  EXPECT_EQ(t.Body().Lives, 2);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, 0.05f);
}

class Respawn : public ::testing::TestWithParam<int32_t> {};

TEST_P(Respawn, PutsAFreshBodyOnTheCheckpoint) {
  const int32_t difficulty = GetParam();
  static const int32_t kTime[3] = {6040, 4840, 3640};
  TRuleWorld t;
  t.w.Difficulty = difficulty;
  t.w.Hero = 3;
  t.w.RespawnX = 20;
  t.w.RespawnZ = 30;
  t.w.Cell(20, 30) = {8, 0, 1, 0};
  t.Body().Lives = 1; // the last respawn before game over
  t.Body().SegmentCount = 22;
  // The scale 7 and the length 22 are leftovers that the respawn must replace, not build on.
  for (int k = 1; k <= 22; ++k) t.Body().Segment(k).Scale = 7;
  t.Body().Tumble = 1;
  t.Body().Shield = 1;
  t.w.GameOver = t.w.BossBeaten = t.w.LevelFinished = t.w.ExitReached = 1;
  t.Hero().Alive = 0;
  t.Hero().Vel.y = -0.3f;
  t.Hero().TongueMax = 31;
  RespawnHero(t.f);

  EXPECT_EQ(t.Body().Lives, 0);
  EXPECT_EQ(t.Body().Respawned, 1);
  EXPECT_EQ(t.w.Charge[kPlayerUnit], 200);
  EXPECT_EQ(t.w.GameOver + t.w.BossBeaten + t.w.LevelFinished + t.w.ExitReached, 0);
  EXPECT_EQ(t.Body().Invulnerability, 3.0f);
  EXPECT_EQ(t.Body().Tumble + t.Body().Shield, 0);
  EXPECT_EQ(t.Body().SegmentCount, HeroStartLength[3]);
  // The start length here is 9, so the first scale is about 1.033. Scaling done before the length
  // was reset would give 1.1 - 0.6 / 22, about 1.073.
  EXPECT_FLOAT_EQ(t.Body().Segment(1).Scale, 1.1f - 0.6f / 9); // scaled for 9, not 22
  EXPECT_EQ(t.Body().Segment(9).Scale, 0.5f);
  EXPECT_EQ(t.Body().TimeLeft, kTime[difficulty]);
  EXPECT_EQ(t.Hero().Alive, 0); // the game step revives it
  EXPECT_EQ(t.Hero().TongueMax, 31);
  const TUnit& h = t.Hero();
  EXPECT_EQ(h.Pos.x, 20.5f);
  // Height 8 at 0.25 a unit is 2.0, and cell 20, 30 has its middle at 20.5, 30.5.
  EXPECT_EQ(h.Pos.y, 2.0f);
  EXPECT_EQ(h.Pos.z, 30.5f);
  EXPECT_FLOAT_EQ(h.Vel.x, 0.01f);
  // The fall speed and the tongue's reach are carried over from before the death, unlike the body
  // state checked above.
  EXPECT_FLOAT_EQ(h.Vel.y, -0.3f);
  // The head faces (+x, +z) and the body lies in a straight line behind it.
  EXPECT_NEAR(h.Heading, 7 * M_PI / 4, 0.01);
  for (int k = 1; k <= t.Body().SegmentCount; ++k) {
    const TVec3& s = t.Body().Segment(k).Pos;
    // Segments are spaced 0.294 apart, so the ninth lies 2.646 behind the head.
    EXPECT_NEAR(Distance(s, h.Pos), 1.4 * 0.21 * k, 1e-4) << k;
    EXPECT_LT(s.x, h.Pos.x);
    EXPECT_LT(s.z, h.Pos.z);
    EXPECT_EQ(s.y, 2.0f);
  }
  EXPECT_EQ(t.w.FadeColor.a, 1);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Respawn, ::testing::Values(0, 1, 2));

TEST(GameOver, TheLastLifeEndsTheGame) {
  TRuleWorld t;
  t.Body().Lives = 0;
  t.Body().SegmentCount = 9;
  RespawnHero(t.f);
  EXPECT_EQ(t.Body().Lives, -1);
  EXPECT_EQ(t.w.GameOver, 1);
  EXPECT_EQ(t.Hero().Alive, 0);
  // The unchanged length and the zero charge show that the respawn stopped at the life check,
  // before it touched the body.
  EXPECT_EQ(t.Body().SegmentCount, 9);
  EXPECT_EQ(t.w.Charge[kPlayerUnit], 0);
  // With no fade running, game over starts its own slow one from clear: at 0.006 a step it needs
  // about 167 steps to reach black.
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, -0.006f);
  EXPECT_EQ(t.w.FadeColor.a, 0);
}

TEST(GameOver, ARunningDeathFadeCarriesOnToTheScoreScreen) {
  TRuleWorld t;
  t.Body().Lives = 0;
  KillHero(t.f, false);
  for (int i = 0; i < 25; ++i) UpdateFade(t.f); // the respawn finds no life left
  EXPECT_EQ(t.w.GameOver, 1);
  // The death fade is still running when the last life is found spent, so its -0.04 stays and the
  // slower -0.006 is not set. The state changes only one step later, on the 26th.
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, -0.04f);
  EXPECT_EQ(t.w.GameState, TGameState::Game);
  UpdateFade(t.f);
  EXPECT_EQ(t.w.GameState, TGameState::FrontEnd);
  EXPECT_EQ(t.f.FrontEndState, TFrontEndState::ScoreScreen);
}
