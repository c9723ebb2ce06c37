/*
 * Steps the effect list of a small world one UpdateEffects call at a time and checks how effects
 * move, age, emit others, hit units and end. The tests put effects in through the Add helper, run
 * one or more passes, and then read the list, the units, the creature's body, the fade and the
 * recorded sounds. List slots start at 1, and a removed effect's slot is refilled from the end, so
 * many tests find an effect by its kind or by a distinctive size, not by its slot. The last tests
 * cover the lantern flares, which BuildFlares puts in a list of their own, and the alpha that
 * EffectFadeAlpha derives from kind and age.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effect_fixture.h"
#include "game/effects.h"
#include "game/fade.h"
#include "game/random.h"
#include "support/named_case.h"

namespace {

// The arguments come in a different order from AddEffect's, which takes spin before velocity and
// the gravity factor before the colour. The defaults give a still, white, weightless effect.
void Add(TEffectList& list, int32_t kind, TVec3 pos, TVec3 vel, int32_t life, float size = 0.1f,
         TColor4 color = {1, 1, 1, 1}, TVec3 spin = {0, 0, 0}, float gravityFactor = 0,
         float extra = 0) {
  AddEffect(list, kind, pos, spin, vel, life, gravityFactor, color, size, extra);
}

} // namespace

TEST(EffectList, RefusesTheTwoThousandFiveHundredAndFirst) {
  TRuleWorld t;
  TEffectList& list = t.w.Effects;
  // The count is set by hand to leave one free slot, so the first Add fills the last place and the
  // second has none.
  list.Count = kMaxEffects - 1;
  Add(list, 1, {1, 2, 3}, {}, 9);
  EXPECT_EQ(list.Count, kMaxEffects);
  EXPECT_EQ(list.Items[kMaxEffects].Pos.y, 2);
  Add(list, 2, {4, 5, 6}, {}, 9);
  EXPECT_EQ(list.Count, kMaxEffects);
  // Kind 1 is still in the last slot, so the refused effect did not overwrite it.
  EXPECT_EQ(list.Items[kMaxEffects].Kind, 1);
}

TEST(EffectPass, TheEffectMovedIntoAHoleWaitsForTheNextStep) {
  TRuleWorld t;
  TEffectList& list = t.w.Effects;
  Add(list, 1, {10, 0.5f, 10}, {}, 50, 0.1f); // out of range: removed
  Add(list, 1, {64, 0.5f, 64}, {}, 50, 0.2f);
  Add(list, 2, {65, 0.5f, 65}, {}, 50, 0.3f);
  // Slot 1 is emptied and takes the last effect, the one of size 0.3. The pass has already gone on
  // to slot 2, so the moved effect keeps Age 0 while its neighbour reaches 1.
  UpdateEffects(t.f, list);
  ASSERT_EQ(list.Count, 2);
  EXPECT_EQ(list.Items[1].Size, 0.3f);
  EXPECT_EQ(list.Items[1].Age, 0);
  EXPECT_EQ(list.Items[2].Age, 1);
  UpdateEffects(t.f, list);
  EXPECT_EQ(list.Items[1].Age, 1);
}

TEST(EffectPass, EffectsAddedDuringThePassAreSteppedFromTheNextStep) {
  TRuleWorld t;
  TEffectList& list = t.w.Effects;
  Add(list, TEffectKind::Sparkle, {64, 1, 64}, {}, 60);
  UpdateEffects(t.f, list);
  // The sparkle's first step adds one glow behind it in the list. A glow of Age 0 shows that the
  // same pass did not step it as well.
  ASSERT_EQ(list.Count, 2);
  EXPECT_EQ(list.Items[2].Kind, TEffectKind::Glow);
  EXPECT_EQ(list.Items[2].Age, 0);
  EXPECT_EQ(list.Items[2].Life, 35);
}

// Steps until the tracked effect (the only one of its kind and size) is gone.
int StepsUntilGone(TRuleWorld& t, int32_t kind, float size, int limit = 2000) {
  TEffectList& list = t.w.Effects;
  // The result counts the step in which the effect disappears, and -1 means that it outlasted the
  // limit. Kind and size must mark the effect out, or a trail or puff of the same kind would be
  // taken for it.
  for (int step = 1; step <= limit; ++step) {
    UpdateEffects(t.f, list);
    bool found = false;
    for (int i = 1; i <= list.Count; ++i)
      found |= list.Items[i].Kind == kind && list.Items[i].Size == size;
    if (!found) return step;
  }
  return -1;
}

// With a life of 57 the ring is removed during step 57, not after it. A life of 0 switches the age
// limit off, so the glow is still there after 300 steps.
TEST(EffectEnds, AParticleEndsAtItsLifeUnlessItsLifeIsZero) {
  TRuleWorld t;
  Add(t.w.Effects, TEffectKind::Ring, {64, 1, 64}, {}, 57, 0.5f);
  EXPECT_EQ(StepsUntilGone(t, TEffectKind::Ring, 0.5f), 57);

  Add(t.w.Effects, TEffectKind::Glow, {64, 1, 64}, {}, 0, 0.5f);
  EXPECT_EQ(StepsUntilGone(t, TEffectKind::Glow, 0.5f, 300), -1);
  EXPECT_EQ(t.w.Effects.Items[1].Age, 300);
}

TEST(EffectEnds, AParticleMovesSpinsGrowsFallsAndEndsOutsideTheActivationRange) {
  TRuleWorld t;
  t.w.Effects.Gravity = 0.018f;
  // Spin.y is the step added to Spin.x, 0.1 + 0.2 = 0.3, and Spin.z is the growth in size, 0.5 +
  // 0.01 = 0.51. The fall is 0.018 x 10 = 0.18 a step.
  Add(t.w.Effects, TEffectKind::Smoke, {64.5f + 14.9f, 0.5f, 64.5f}, {0.2f, 0, 0}, 0, 0.5f,
      {1, 1, 1, 1}, {0.1f, 0.2f, 0.01f}, 10);
  UpdateEffects(t.f, t.w.Effects);
  const TEffect& e = t.w.Effects.Items[1];
  // The move takes the particle from 14.9 to 15.1 from the creature, yet it survives this pass.
  // The range is applied to it only in the next one.
  ASSERT_EQ(t.w.Effects.Count, 1);
  EXPECT_FLOAT_EQ(e.Pos.x, 64.5f + 14.9f + 0.2f);
  EXPECT_FLOAT_EQ(e.Spin.x, 0.3f);
  EXPECT_FLOAT_EQ(e.Size, 0.51f);
  EXPECT_FLOAT_EQ(e.Vel.y, -0.18f);
  UpdateEffects(t.f, t.w.Effects);
  EXPECT_EQ(t.w.Effects.Count, 0);
}

TEST(EffectEnds, AParticlesFallIsTakenInOneRounding) {
  TRuleWorld t;
  t.w.Effects.Gravity = 0.018f;
  Add(t.w.Effects, TEffectKind::Glow, {64.5f, 2, 64.5f}, {0, 0.006f, 0}, 50, 0.5f, {1, 1, 1, 1}, {},
      1.2f);
  UpdateEffects(t.f, t.w.Effects);
  // The product and the difference are both worked out in double and rounded once when stored.
  // Rounding the product to float first could change the last bit, which this exact comparison
  // would notice.
  EXPECT_EQ(t.w.Effects.Items[1].Vel.y, static_cast<float>(0.006f - double(0.018f) * 1.2f));
}

TEST(EffectEnds, RainSplashesOnTheGround) {
  TRuleWorld t;
  // The life of 10 does not end the drop. From 4.1 it falls 0.3 a step, is at 0.2 after 13 steps
  // and below the ground limit of 0.02 on the 14th.
  Add(t.w.Effects, TEffectKind::Rain, {64.5f, 4.1f, 64.5f}, {0, -0.3f, 0}, 10, 0.3f);
  float y = 4.1f;
  int expected = 0;
  while (expected == 0 || y > 0.02f) {
    ++expected;
    y += -0.3f;
    if (0 + 0.02 >= y) break;
  }
  EXPECT_EQ(StepsUntilGone(t, TEffectKind::Rain, 0.3f), expected);
  int splash = FindKind(t.w.Effects, TEffectKind::Glow);
  ASSERT_GT(splash, 0);
  EXPECT_FLOAT_EQ(t.w.Effects.Items[splash].Pos.y, 0.02f);
  EXPECT_EQ(t.w.Effects.Items[splash].Life, 40);
  EXPECT_FLOAT_EQ(t.w.Effects.Items[splash].Color.a, 0.35f);
  EXPECT_GE(t.w.Effects.Items[splash].Size, 0.03f); // 0.03 + 0.007 R
  EXPECT_LT(t.w.Effects.Items[splash].Size, 0.037f);
}

TEST(EffectEnds, RainAndSnowFallingIntoTheVoidOfADryLevelEnd) {
  // From -5 at 0.5 a step, rain needs 18 steps to reach -14 and snow 12 to reach -11. Both are
  // longer than the life of 10.
  for (auto [kind, bottom] : {std::pair{TEffectKind::Rain, -14.0f}, {TEffectKind::Snow, -11.0f}}) {
    TRuleWorld t;
    t.FlatBoard(0);
    t.w.Floor = -200;
    // The creature is lowered to where the fall starts, so the effect stays within 9 of it and the
    // activation range does not end it early.
    t.Hero().Pos.y = -5;
    Add(t.w.Effects, kind, {64.5f, -5, 64.5f}, {0, -0.5f, 0}, 10, 0.3f);
    float y = -5;
    int expected = 0;
    do {
      ++expected;
      y += -0.5f;
    } while (!(y <= bottom));
    EXPECT_EQ(StepsUntilGone(t, kind, 0.3f), expected) << kind;
  }
}

TEST(EffectEnds, SnowLiesOnTheGroundAndFadesAway) {
  TRuleWorld t;
  Add(t.w.Effects, TEffectKind::Snow, {64.5f, 0.1f, 64.5f}, {0.01f, -0.09f, 0}, 10, 0.02f);
  float a = 1;
  int expected = 0;
  // The flake is on the ground after its first step and loses 0.03 of alpha in that step already.
  // From 1 it is near 0.01 after 33 steps and below zero on the 34th, whatever its life of 10
  // says.
  do {
    ++expected;
    a = static_cast<float>(a - 0.03);
  } while (a > 0);
  EXPECT_EQ(StepsUntilGone(t, TEffectKind::Snow, 0.02f), expected);
}

TEST(EffectEnds, SnowKeepsSlidingAlongTheGround) {
  TRuleWorld t;
  Add(t.w.Effects, TEffectKind::Snow, {64.5f, 0.1f, 64.5f}, {0.01f, -0.09f, 0}, 10, 0.02f);
  for (int i = 0; i < 3; ++i) UpdateEffects(t.f, t.w.Effects);
  EXPECT_FLOAT_EQ(t.w.Effects.Items[1].Pos.y, 0.02f);
  EXPECT_FLOAT_EQ(t.w.Effects.Items[1].Pos.x, 64.53f);
  // Three steps have taken 3 x 0.03 from the alpha, while x has gone on by 3 x 0.01.
  EXPECT_FLOAT_EQ(t.w.Effects.Items[1].Color.a, 0.91f);
}

TEST(EffectEnds, ASparkleEmitsASparkEachStepOfItsLife) {
  TRuleWorld t;
  Add(t.w.Effects, TEffectKind::Sparkle, {64.5f, 1, 64.5f}, {0, 0.02f, 0}, 60, 0.05f,
      {0.2f, 0.3f, 0.4f, 1});
  // The sparkle is removed in step 60 without emitting, hence 59 sparks. A spark lives 35 steps,
  // so those born in steps 1 to 25 are gone by then and 34 are left.
  EXPECT_EQ(StepsUntilGone(t, TEffectKind::Sparkle, 0.05f), 60);
  // 59 sparks, of which the first 25 have already burnt out.
  EXPECT_EQ(CountKind(t.w.Effects, TEffectKind::Glow), 59 - 25);
}

TEST(EffectEnds, AnOrbitingEmitterCirclesItsCentreForEver) {
  TRuleWorld t;
  const TVec3 centre{64.5f, 1.2f, 64.5f};
  // For this kind the spin argument carries the centre and the size the radius. The position
  // starts at the origin and is worked out from the centre in the first step.
  AddEffect(t.w.Effects, TEffectKind::Orbit, {0, 0, 0}, centre, {0, 0, 0}, 600, 5,
            {0.9f, 0.6f, 0.1f, 1}, 0.15f, 1);
  for (int i = 0; i < 400; ++i) {
    UpdateEffects(t.f, t.w.Effects);
    const TEffect& e = t.w.Effects.Items[1];
    ASSERT_EQ(e.Kind, TEffectKind::Orbit);
    // Age wraps at 360 and so stays below the life of 600. After 400 steps it is 40.
    ASSERT_LT(e.Age, 360);
    float r = std::hypot(e.Pos.x - centre.x, e.Pos.z - centre.z);
    // Each of x and z may be off by the full 0.15, which puts the farthest point at 0.15 x the
    // square root of 2.
    ASSERT_LE(r, 0.15f * std::sqrt(2.0f) + 1e-5f);
  }
  EXPECT_EQ(t.w.Effects.Items[1].Age, 400 - 360);
}

TEST(EffectEnds, ShotsEndInTheGroundOrAtTheirLife) {
  struct Case {
    int32_t kind;
    float vy;
    int steps;
  };
  for (Case c : {Case{TEffectKind::RedShot, 0, 37}, Case{TEffectKind::YellowShot, 0, 41},
                 Case{TEffectKind::SnowmanShot, 0, 30}, Case{TEffectKind::CactusShot, 0, 70},
                 Case{TEffectKind::RobotLaser, 0, 70}, Case{TEffectKind::RedShot, -0.3f, 2},
                 Case{TEffectKind::TurretLaser, -0.3f, 2}}) {
    TRuleWorld t;
    // This is more than 50 from the shots, and they still run their full course, so the activation
    // range that ends particles does not end them.
    t.Hero().Pos = {20, 0.5f, 20}; // far from the shots' way
    // A falling shot gets a life of 300 so that only the ground can end it: from 0.5 at 0.3 a step
    // it is at 0.2, then at -0.1 in step 2.
    Add(t.w.Effects, c.kind, {60, 0.5f, 60}, {0.01f, c.vy, 0}, c.steps == 2 ? 300 : c.steps, 0.11f);
    EXPECT_EQ(StepsUntilGone(t, c.kind, 0.11f), c.steps) << c.kind;
    if (c.kind == TEffectKind::CactusShot) { // it ends in a green puff
      const int puff = FindKind(t.w.Effects, TEffectKind::Glow);
      ASSERT_GT(puff, 0);
      const TEffect& e = t.w.Effects.Items[puff];
      EXPECT_EQ(e.Color.r, 0.3f);
      EXPECT_EQ(e.Color.g, 0.7f);
      EXPECT_EQ(e.Color.b, 0.2f);
      EXPECT_EQ(e.Size, 0.25f);
      EXPECT_EQ(e.Extra, 1.0f);
    }
  }
}

TEST(EffectShots, AHeroShotLeavesATrailWhileYoung) {
  TRuleWorld t;
  Add(t.w.Effects, TEffectKind::RedShot, {64.5f, 0.5f, 64.5f}, {0.001f, 0, 0}, 37, 0.11f,
      {1, 0.2f, 0.2f, 1});
  UpdateEffects(t.f, t.w.Effects);
  // One step leaves the shot and nine trail particles.
  ASSERT_EQ(t.w.Effects.Count, 10);
  // Spread t (R - 0.5) about the shot, t = 0.7 / 37, and up to 0.15 above it.
  const double t1 = 0.7 / 37;
  for (int i = 2; i <= 10; ++i) {
    const TEffect& p = t.w.Effects.Items[i];
    EXPECT_LE(std::fabs(p.Pos.x - 64.501f), t1 / 2 + 1e-5) << i;
    EXPECT_LE(std::fabs(p.Pos.z - 64.5f), t1 / 2 + 1e-5) << i;
    EXPECT_GE(p.Pos.y, 0.5f);
    EXPECT_LE(p.Pos.y, 0.65f);
  }
  const TEffect& trail = t.w.Effects.Items[2];
  EXPECT_EQ(trail.Kind, TEffectKind::Glow);
  EXPECT_EQ(trail.Life, 45);
  EXPECT_FLOAT_EQ(trail.Vel.x, 0.4f * 0.001f);
  EXPECT_EQ(trail.Color.g, 0.2f);
  // Size follows the shot's age: 0.55 t + 0.05, with t = 0.7 x age / life.
  EXPECT_FLOAT_EQ(trail.Size, static_cast<float>(0.55 * (0.7 * 1 / 37) + 0.05));
  for (int step = 2; step <= 37; ++step) UpdateEffects(t.f, t.w.Effects);
  EXPECT_EQ(FindKind(t.w.Effects, TEffectKind::RedShot), 0);
  // The limit is 0.7 x 37 = 25.9, so ages 1 to 25 leave a trail, 225 particles in all. The oldest
  // has aged 36 steps when the shot ends, less than its life of 45, so none is missing from the
  // count.
  int young = 0; // ages 1..36 below 0.7 of the life
  for (int age = 1; age < 37; ++age) young += age < 0.7 * 37;
  EXPECT_EQ(t.w.Effects.Count, 9 * young);
}

TEST(EffectShots, HeroShotsWearDownEveryUnitInReach) {
  TRuleWorld t;
  int a = t.AddUnit(2, {60.3f, 0.5f, 60}, 0.28f, 70);
  int b = t.AddUnit(3, {59.8f, 0.5f, 60}, 0.28f, 70);
  t.AddUnit(2, {63, 0.5f, 60}, 0.28f, 70);
  Add(t.w.Effects, TEffectKind::RedShot, {60, 0.5f, 60}, {0, 0, 0}, 37, 0.11f);
  // The shot is not used up by a hit: it takes 15 from both units near it in one step and another
  // 15 in the next. The unit 3 away keeps its 70.
  UpdateEffects(t.f, t.w.Effects);
  EXPECT_EQ(t.w.Units[a].Health, 55);
  EXPECT_EQ(t.w.Units[b].Health, 55);
  EXPECT_EQ(t.w.Units[4].Health, 70);
  UpdateEffects(t.f, t.w.Effects);
  EXPECT_EQ(t.w.Units[a].Health, 40);
  EXPECT_EQ(t.Hero().Health, 0); // the shooter itself is never hit
}

using named_case::PrintTo;

struct ReachCase {
  const char* name;
  int32_t kind;
  float dx, dz; // the target's offset from the resting shot
  bool hit;
};

class ShotReach : public ::testing::TestWithParam<ReachCase> {};

// After the first step (t = 0.7 / 37) a red shot reaches 1.25 t + 0.4 + 0.28 = 0.7036 to a phone
// and a yellow one 1.5 t + 0.12 + 0.28 = 0.4284; enemy shots reach 0.2 + 0.21 to the creature.
TEST_P(ShotReach, HitsOnlyWithinItsReach) {
  const ReachCase& c = GetParam();
  TRuleWorld t;
  t.Body().SegmentCount = 10;
  const bool heroShot = c.kind == TEffectKind::RedShot || c.kind == TEffectKind::YellowShot;
  if (heroShot) {
    const int32_t a = t.AddUnit(2, {60 + c.dx, 0.5f, 60 + c.dz}, 0.28f, 70);
    Add(t.w.Effects, c.kind, {60, 0.5f, 60}, {0, 0, 0}, 37, 0.11f);
    UpdateEffects(t.f, t.w.Effects);
    EXPECT_EQ(t.w.Units[a].Health, c.hit ? 55 : 70);
  } else {
    // The creature is the target here, so the shot is placed at minus the offset. This keeps dx
    // and dz pointing from the shot to its target, as for the hero's shots.
    const TVec3 p = t.Hero().Pos;
    Add(t.w.Effects, c.kind, {p.x - c.dx, p.y, p.z - c.dz}, {0, 0, 0}, 70, 0.16f);
    UpdateEffects(t.f, t.w.Effects);
    // The loss differs from kind to kind, so only the fact of a loss is checked.
    EXPECT_EQ(t.Body().SegmentCount < 10, c.hit);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShotReach,
    ::testing::Values(ReachCase{"RedInside", TEffectKind::RedShot, 0.69f, 0, true},
                      ReachCase{"RedOutside", TEffectKind::RedShot, 0, -0.72f, false},
                      ReachCase{"YellowInside", TEffectKind::YellowShot, 0, 0.42f, true},
                      ReachCase{"YellowOutside", TEffectKind::YellowShot, -0.44f, 0, false},
                      ReachCase{"CactusInside", TEffectKind::CactusShot, 0.4f, 0, true},
                      ReachCase{"CactusOutside", TEffectKind::CactusShot, 0, 0.42f, false},
                      ReachCase{"BigCactusInside", TEffectKind::BigCactusShot, 0, -0.4f, true},
                      ReachCase{"BigCactusOutside", TEffectKind::BigCactusShot, -0.42f, 0, false},
                      ReachCase{"RobotLaserInside", TEffectKind::RobotLaser, -0.4f, 0, true},
                      ReachCase{"RobotLaserOutside", TEffectKind::RobotLaser, 0, 0.42f, false},
                      ReachCase{"TurretLaserInside", TEffectKind::TurretLaser, 0, 0.4f, true},
                      ReachCase{"TurretLaserOutside", TEffectKind::TurretLaser, 0.42f, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EffectShots, AKillEndsThePassAndAYellowShotKillThrowsABallOfKindFour) {
  for (int32_t kind : {TEffectKind::RedShot, TEffectKind::YellowShot}) {
    TRuleWorld t;
    t.w.Hero = 6;
    int a = t.AddUnit(2, {60.1f, 0.5f, 60}, 0.28f, 10);
    Add(t.w.Effects, kind, {60, 0.5f, 60}, {0, 0, 0}, 37, 0.11f);
    // The size of 0.3 serves as a tag, because trails and bursts can add other glows to the list.
    Add(t.w.Effects, TEffectKind::Glow, {64, 0.5f, 64}, {}, 30, 0.3f);
    UpdateEffects(t.f, t.w.Effects);
    EXPECT_EQ(t.w.Units[a].Health, -5);
    // The glow behind the shot was not stepped: the pass ended with the kill.
    int glow = 0;
    for (int i = 1; i <= t.w.Effects.Count; ++i)
      if (t.w.Effects.Items[i].Size == 0.3f) glow = i;
    ASSERT_GT(glow, 0);
    EXPECT_EQ(t.w.Effects.Items[glow].Age, 0);
    // The shot itself flies on.
    const int shot = FindKind(t.w.Effects, kind);
    ASSERT_GT(shot, 0);
    EXPECT_EQ(t.w.Effects.Items[shot].Age, 1);
    UpdateEffects(t.f, t.w.Effects);
    EXPECT_EQ(t.w.Effects.Items[FindKind(t.w.Effects, kind)].Age, 2);
    if (kind == TEffectKind::YellowShot) {
      ASSERT_EQ(t.w.BallCount, 1);
      EXPECT_EQ(t.w.Balls[1].Kind, 4);
      EXPECT_EQ(t.w.Balls[1].Life, 14.0f);
      EXPECT_FLOAT_EQ(t.w.Balls[1].Pos.x, 60.1f);
      const TVec3 v = t.w.Balls[1].Vel; // thrown gently: (0.09R - 0.045, 0.03R, 0.09R - 0.045)
      EXPECT_LE(std::fabs(v.x), 0.045f);
      EXPECT_LE(std::fabs(v.z), 0.045f);
      EXPECT_GE(v.y, 0.0f);
      EXPECT_LT(v.y, 0.03f);
    } else {
      EXPECT_EQ(t.w.BallCount, 0);
    }
  }
}

// A null sound means that the hit must play nothing at all.
struct HeroHitCase {
  int32_t kind;
  int segmentsLost;
  const char* sound;
  TColor4 puff;
};

void PrintTo(const HeroHitCase& c, std::ostream* os) {
  *os << "kind " << c.kind;
}

class HeroHit : public ::testing::TestWithParam<HeroHitCase> {};

TEST_P(HeroHit, CostsSegmentsAndThrowsTheCreatureUp) {
  const HeroHitCase& c = GetParam();
  TRuleWorld t;
  t.Body().SegmentCount = 10;
  // After its first step of 0.01 the shot is 0.19 from the creature, inside the reach of 0.41.
  Add(t.w.Effects, c.kind, {64.5f, 0.5f, 64.3f}, {0, 0, 0.01f}, 70, 0.16f);
  UpdateEffects(t.f, t.w.Effects);
  EXPECT_EQ(t.Body().SegmentCount, 10 - c.segmentsLost);
  EXPECT_EQ(t.Body().Invulnerability, 60.0f);
  EXPECT_EQ(t.Body().Tumble, 1);
  EXPECT_FLOAT_EQ(t.Hero().Vel.y, 0.2f);
  EXPECT_EQ(FindKind(t.w.Effects, c.kind), 0);
  int puff = FindKind(t.w.Effects, TEffectKind::Glow);
  ASSERT_GT(puff, 0);
  EXPECT_EQ(t.w.Effects.Items[puff].Color.r, c.puff.r);
  EXPECT_EQ(t.w.Effects.Items[puff].Color.g, c.puff.g);
  EXPECT_EQ(t.w.Effects.Items[puff].Color.b, c.puff.b);
  EXPECT_EQ(t.w.Effects.Items[puff].Color.a, 1.0f);
  EXPECT_EQ(t.w.Effects.Items[puff].Life, 57);
  if (c.sound)
    EXPECT_EQ(t.host.Sounds, std::vector<std::string>{c.sound});
  else
    EXPECT_TRUE(t.host.Sounds.empty());
}

INSTANTIATE_TEST_SUITE_P(
    ShotsAndLasers, HeroHit,
    ::testing::Values(HeroHitCase{TEffectKind::CactusShot, 1, nullptr, {0.3f, 0.7f, 0.2f, 1}},
                      HeroHitCase{TEffectKind::BigCactusShot, 3, nullptr, {0.7f, 0.4f, 0.2f, 1}},
                      HeroHitCase{TEffectKind::RobotLaser, 2, nullptr, {1, 0.3f, 0.1f, 1}},
                      HeroHitCase{TEffectKind::TurretLaser, 3, "Dam", {0.1f, 1, 0.1f, 1}}));

// The first shot hits the unprotected creature, alive or lying dead, and the protection that
// the hit gives lets the second fly on; a protected creature lets both fly on.
TEST(EffectShots, OnlyProtectionLetsAShotFlyOn) {
  // Variant 0 is protected, 1 is alive and unprotected, 2 is dead and unprotected. A hit costs the
  // big cactus shot's 3 segments only; had the laser hit too, 4 would be left instead of 7.
  for (int variant = 0; variant < 3; ++variant) {
    TRuleWorld t;
    t.Body().SegmentCount = 10;
    if (variant == 0) t.Body().Invulnerability = 0.5f;
    if (variant == 2) t.Hero().Alive = 0;
    Add(t.w.Effects, TEffectKind::BigCactusShot, {64.5f, 0.5f, 64.3f}, {0, 0, 0.01f}, 70, 0.16f);
    Add(t.w.Effects, TEffectKind::TurretLaser, {64.5f, 0.5f, 64.3f}, {0, 0, 0.01f}, 70, 0.16f);
    UpdateEffects(t.f, t.w.Effects);
    const bool hit = variant != 0;
    EXPECT_EQ(t.Body().SegmentCount, hit ? 7 : 10) << variant;
    EXPECT_EQ(t.Body().Tumble, hit ? 1 : 0) << variant;
    EXPECT_EQ(FindKind(t.w.Effects, TEffectKind::BigCactusShot) == 0, hit) << variant;
    const int32_t laser = FindKind(t.w.Effects, TEffectKind::TurretLaser);
    ASSERT_NE(laser, 0) << variant;
    // The position is 64.3 plus one step of 0.01, so the laser was stepped in the same pass in
    // which the first shot may have been removed.
    EXPECT_FLOAT_EQ(t.w.Effects.Items[laser].Pos.z, 64.31f) << variant;
  }
}

TEST(EffectShots, AHitThatTakesMoreSegmentsThanLeftGoesBelowZeroAndKills) {
  TRuleWorld t;
  t.Body().SegmentCount = 1;
  Add(t.w.Effects, TEffectKind::TurretLaser, {64.5f, 0.5f, 64.3f}, {0, 0, 0.01f}, 70, 0.16f);
  // The laser takes 3 from a count of 1, and the count is stored as -2, not clamped to 0. The
  // death also starts a fade with negative speed.
  UpdateEffects(t.f, t.w.Effects);
  EXPECT_EQ(t.Body().SegmentCount, -2);
  EXPECT_EQ(t.Hero().Alive, 0);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, -0.04f);
}

TEST(EffectShots, ASnowmanShotPushesTheCreatureWithoutHarm) {
  TRuleWorld t;
  t.Body().SegmentCount = 5;
  t.Hero().Vel = {0.1f, 0, -0.05f};
  Add(t.w.Effects, TEffectKind::SnowmanShot, {64.5f, 0.5f, 64.1f}, {0.12f, 0, 0.12f}, 30, 0.16f);
  UpdateEffects(t.f, t.w.Effects);
  EXPECT_EQ(FindKind(t.w.Effects, TEffectKind::SnowmanShot), 0);
  // The creature's velocity moves 0.21 of the way towards the shot's: 0.1 becomes 0.1042 along x,
  // and -0.05 becomes -0.0143 along z.
  EXPECT_FLOAT_EQ(t.Hero().Vel.x, static_cast<float>(0.1f + (0.12f - 0.1f) * 0.21));
  EXPECT_FLOAT_EQ(t.Hero().Vel.z, static_cast<float>(-0.05f + (0.12f + 0.05f) * 0.21));
  EXPECT_EQ(t.Body().SegmentCount, 5);
}

TEST(EffectShots, LasersInTheGroundPuffAndTheTurretsSoundsDam2) {
  TRuleWorld t;
  t.Hero().Pos = {20, 0.5f, 20};
  Add(t.w.Effects, TEffectKind::TurretLaser, {60, 0.1f, 60}, {0, -0.2f, 0}, 150, 0.1f);
  UpdateEffects(t.f, t.w.Effects);
  ASSERT_EQ(t.w.Effects.Count, 1);
  EXPECT_EQ(t.w.Effects.Items[1].Kind, TEffectKind::Glow);
  // The laser ends at 0.1 - 0.2 = -0.1 and its puff is raised by 0.225, which puts it at 0.125,
  // above the ground.
  EXPECT_FLOAT_EQ(t.w.Effects.Items[1].Pos.y, static_cast<float>(-0.1f + 0.225));
  EXPECT_EQ(t.w.Effects.Items[1].Size, 0.45f);
  EXPECT_EQ(t.host.Sounds, std::vector<std::string>{"Dam2"});
}

class BossFight : public ::testing::Test {
protected:
  TRuleWorld t;
  int boss = 0;

  void SetUp() override {
    t.Hero().Pos = {20, 0.5f, 20};
    // A nonzero countdown is what lets turret lasers strike the boss; one test sets it back to 0
    // to see them pass.
    t.w.FinaleCountdown = 1;
    boss = t.AddUnit(14, {60, 0.5f, 60}, 0.5f, 1000000);
  }

  void FireAtBoss() {
    // Clearing first removes the last hit's puff, so one call brings exactly one laser into play.
    ClearEffects(t.w.Effects);
    Add(t.w.Effects, TEffectKind::TurretLaser, {60, 0.6f, 59.9f}, {0, 0, 0.01f}, 150, 0.1f);
    UpdateEffects(t.f, t.w.Effects);
  }
};

TEST_F(BossFight, SixtyFiveTurretLasersBeatTheBoss) {
  int hits = 0;
  // The limit of 100 ends the loop if the boss never falls.
  while (!t.w.BossBeaten && hits < 100) {
    FireAtBoss();
    ++hits;
    ASSERT_EQ(FindKind(t.w.Effects, TEffectKind::TurretLaser), 0);
    if (!t.w.BossBeaten) {
      EXPECT_FLOAT_EQ(t.w.FadeSpeed, 0.2f);
      EXPECT_EQ(t.w.FadeColor.r, 5);
      EXPECT_EQ(t.w.FadeColor.b, 1);
      EXPECT_EQ(t.w.FadeColor.a, 1);
    }
  }
  // A hit takes 15000, so 64 hits leave 40000 and the 65th leaves 25000. The boss counts as beaten
  // there, with health still above zero.
  EXPECT_EQ(hits, 65);
  EXPECT_EQ(t.w.Units[boss].Health, 25000);
  EXPECT_EQ(t.w.LevelFinished, 1);
  EXPECT_EQ(t.f.CameraShake, 1);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, -0.006f);
  EXPECT_EQ(t.host.Sounds.back(), "Finish");
  // A beaten boss takes further lasers without effect.
  FireAtBoss();
  EXPECT_EQ(t.w.Units[boss].Health, 25000);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, -0.006f);
}

TEST_F(BossFight, ABossHitDoesNotReplaceARunningFadeOut) {
  // A fade with negative speed is already running. The hit still costs the boss its 15000, but
  // speed and alpha stay as they were set here.
  StartFade(t.f, {0, 0, 0, 0.4f}, -0.04f);
  FireAtBoss();
  EXPECT_EQ(t.w.Units[boss].Health, 1000000 - 15000);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, -0.04f);
  EXPECT_FLOAT_EQ(t.w.FadeColor.a, 0.4f);
}

TEST_F(BossFight, FinaleLasersPassTurretsAndHitOtherUnits) {
  // A turret in the laser's path lets it through; a phone there takes it.
  ClearEffects(t.w.Effects);
  const int turret = t.AddUnit(13, {50, 0.6f, 50}, 0.38f, 2200000);
  const int phone = t.AddUnit(2, {55, 0.6f, 50}, 0.28f, 70);
  Add(t.w.Effects, TEffectKind::TurretLaser, {50, 0.6f, 49.9f}, {0, 0, 0.01f}, 150, 0.1f);
  Add(t.w.Effects, TEffectKind::TurretLaser, {55, 0.6f, 49.9f}, {0, 0, 0.01f}, 150, 0.1f);
  UpdateEffects(t.f, t.w.Effects);
  EXPECT_EQ(t.w.Units[turret].Health, 2200000);
  EXPECT_EQ(CountKind(t.w.Effects, TEffectKind::TurretLaser), 1);
  // The turret's laser was added first and keeps slot 1, so the laser that was used up is the one
  // at the phone.
  EXPECT_EQ(t.w.Effects.Items[1].Kind, TEffectKind::TurretLaser); // the one at the turret
  EXPECT_EQ(t.w.Units[phone].Health, 70); // a hit costs nothing but the laser
}

TEST_F(BossFight, TurretLasersPassTheBossOutsideTheFinale) {
  t.w.FinaleCountdown = 0;
  FireAtBoss();
  EXPECT_EQ(t.w.Units[boss].Health, 1000000);
  // The 1 is the slot of the laser, which is still flying; 0 would mean that it was gone.
  EXPECT_EQ(FindKind(t.w.Effects, TEffectKind::TurretLaser), 1);
}

TEST(Flares, TwoFlaresForEveryLanternInsideTheBorder) {
  TRuleWorld t;
  t.w.Cell(5, 5).Decor = TDecorKind::LanternOrange;
  t.w.Cell(122, 40).Decor = TDecorKind::LanternBlue;
  t.w.Cell(40, 40) = {8, TDecorKind::LanternBlue, 1, 0};
  t.w.Cell(4, 40).Decor = TDecorKind::LanternOrange;   // border: no flares
  t.w.Cell(40, 123).Decor = TDecorKind::LanternOrange; // border
  t.w.Cell(50, 50).Decor = TDecorKind::Palm;
  // A stale count shows that BuildFlares starts its list afresh: three lanterns inside the border
  // give 6 flares, not 13.
  t.w.Flares.Count = 7;
  BuildFlares(t.f);
  ASSERT_EQ(t.w.Flares.Count, 6);
  const TEffect& first = t.w.Flares.Items[1];
  EXPECT_EQ(first.Kind, TEffectKind::Sparkle);
  EXPECT_FLOAT_EQ(first.Pos.x, 5.5f);
  EXPECT_FLOAT_EQ(first.Pos.y, 1.56f);
  EXPECT_EQ(first.Size, 0.8f);
  EXPECT_EQ(first.Life, 0);
  EXPECT_EQ(first.Extra, 1.0f);
  EXPECT_EQ(t.w.Flares.Items[2].Size, 3.6f);
  EXPECT_EQ(t.w.Flares.Items[2].Color.a, 0.7f);
  // x outer, z inner: (40, 40) comes before (122, 40).
  EXPECT_FLOAT_EQ(t.w.Flares.Items[3].Pos.y, 2 + 1.56f);
  EXPECT_FLOAT_EQ(t.w.Flares.Items[5].Pos.x, 122.5f);
  // Orange (1, 0.5, 0.15) and blue (0.1, 0.3, 1) lanterns: a small bright flare, a large faint one.
  const float colours[2][3] = {{1, 0.5f, 0.15f}, {0.1f, 0.3f, 1}};
  for (int i = 1; i <= 4; ++i) {
    const TEffect& e = t.w.Flares.Items[i];
    // Flares come in pairs, so slots 1 and 2 belong to the orange lantern and 3 and 4 to the blue
    // one. Odd slots hold the small flare, even slots the large one.
    const float* c = colours[(i - 1) / 2];
    EXPECT_EQ(e.Color.r, c[0]) << i;
    EXPECT_EQ(e.Color.g, c[1]) << i;
    EXPECT_EQ(e.Color.b, c[2]) << i;
    EXPECT_EQ(e.Color.a, i % 2 ? 1.0f : 0.7f) << i;
    EXPECT_EQ(e.Size, i % 2 ? 0.8f : 3.6f) << i;
    EXPECT_FLOAT_EQ(e.Spin.z, -0.06f) << i;
  }
}

TEST(Flares, ALevelWithoutLanternsHasNone) {
  TRuleWorld t;
  t.w.Flares.Count = 3;
  BuildFlares(t.f);
  EXPECT_EQ(t.w.Flares.Count, 0);
}

TEST(Flares, ABoardFullOfLanternsStopsAtTheListCapacity) {
  TRuleWorld t;
  for (int x = 0; x < kBoardSize; ++x)
    for (int z = 0; z < kBoardSize; ++z) t.w.Cell(x, z).Decor = TDecorKind::LanternBlue;
  BuildFlares(t.f);
  // With two flares to a lantern the list is full after kMaxEffects / 2 lanterns, and the rest of
  // the board must add nothing.
  EXPECT_EQ(t.w.Flares.Count, kMaxEffects);
}

TEST(EffectFade, AlphaByKindAndAge) {
  TEffect e{};
  e.Color = {1, 1, 1, 0.6f};
  e.Life = 40;
  e.Age = 20;
  e.Kind = TEffectKind::Glow;
  // Halfway through its life a glow with alpha 0.6 has already faded out completely.
  EXPECT_EQ(EffectFadeAlpha(e), 0);
  e.Kind = TEffectKind::Smoke;
  // Smoke at the same age gives 0.5, neither the colour's 0.6 nor half of it, 0.3.
  EXPECT_FLOAT_EQ(EffectFadeAlpha(e), 0.5f);
  e.Kind = TEffectKind::Sparkle;
  // A sparkle keeps its colour's alpha whatever its age.
  EXPECT_EQ(EffectFadeAlpha(e), 0.6f);
  e.Kind = TEffectKind::Ring;
  e.Life = 0; // never divides by zero
  EXPECT_EQ(EffectFadeAlpha(e), 0);
  e.Kind = TEffectKind::Smoke;
  EXPECT_EQ(EffectFadeAlpha(e), 0);
}
