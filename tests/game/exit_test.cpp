/*
 * Exercises the way out of a level, from weighing the creature to the end of the level, plus the
 * finish after the final boss. UpdateScales raises the needle with the body's segment count, and
 * opening the scales starts TeleportCounter, which UpdateTeleport then counts up to 40. Stepping
 * into the open teleport sets ExitReached; the segments are then cashed one by one on ExitTimer,
 * and an empty body sets LevelFinished. Most tests jump straight to one stage by writing these
 * fields, so the fields must agree with that stage. Some also rewind the global RandSeed to replay
 * the draws behind an effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "effect_fixture.h"
#include "game/effects.h"
#include "game/hero.h"
#include "game/level_exit.h"
#include "game/random.h"
#include "support/named_case.h"

namespace {

// Counts over the host's whole history of sounds, so a test that wants the sounds of one step has
// to compare the count before and after it.
int CountSound(const std::vector<std::string>& sounds, const std::string& name) {
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

class Exit : public ::testing::Test {
protected:
  TRuleWorld t;

  // The two devices lie 2 apart on each axis, so standing on one is not standing on the other, and
  // level 3 keeps clear of the last-level rule tested with 14.
  void SetUp() override {
    t.w.Level = 3;
    t.w.Params().ScalesPos = {60.5f, 1.1f, 60.5f};
    t.w.Params().TeleportPos = {62.5f, 1.0f, 62.5f};
  }

  // Stands 0.2 off the device's centre on each axis, so the tests cover being on it without an
  // exact match.
  void OnScales() { t.Hero().Pos = {60.3f, 1.3f, 60.7f}; }
  void OnTeleport() { t.Hero().Pos = {62.4f, 1.2f, 62.6f}; }
};

} // namespace

// The needle climbs 6 a step towards three times the segment count. Twelve segments give 36,
// reached on the sixth step; that opens the scales, moves the needle on to 37 and starts the
// teleport's counter.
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

// 11 x 3 = 33 is short of 36, so the needle goes 30, 33 and stays there however long the creature
// waits.
TEST_F(Exit, ElevenSegmentsStopTheNeedleAtThirtyThree) {
  OnScales();
  t.Body().SegmentCount = 11;
  for (int i = 0; i < 20; ++i) UpdateScales(t.f);
  EXPECT_EQ(t.w.ScalesNeedle, 33);
  EXPECT_EQ(t.w.TeleportCounter, 0);
  t.Hero().Pos.x += 1; // off the scales
  UpdateScales(t.f);
  EXPECT_EQ(t.w.ScalesNeedle, 27);
  // From 27 the needle falls 27, 21, 15, 9, 3 and then to 0, not to -3; the spare steps show that
  // it stays there.
  for (int i = 0; i < 10; ++i) UpdateScales(t.f);
  EXPECT_EQ(t.w.ScalesNeedle, 0);
}

// A dead creature that the blasts took below nothing keeps its count, and the needle rests at
// the bottom of its scale.
TEST_F(Exit, ABodyBelowZeroLeavesTheNeedleAtTheBottomOfItsScale) {
  OnScales();
  t.Body().SegmentCount = -3;
  t.Hero().Alive = 0;
  t.w.ScalesNeedle = 12;
  // With the creature on the scales, a needle above its weight drops there in one step, 12 to 0,
  // and not by the 6 it falls once the scales are left.
  UpdateScales(t.f);
  EXPECT_EQ(t.w.ScalesNeedle, 0);
  EXPECT_EQ(t.Body().SegmentCount, -3);
  UpdateScales(t.f);
  EXPECT_EQ(t.w.ScalesNeedle, 0);
  t.Hero().Pos.x += 1;
  UpdateScales(t.f);
  EXPECT_EQ(t.w.ScalesNeedle, 0);
}

// The counter already runs, so opening again must neither restart it at 1 nor sound the door.
// Twenty segments weigh 60, yet the needle still stops at 37.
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
  t.w.Hero = 7;
  t.Body().SegmentCount = 18;
  // A value the real scaling would not give, so any segment the shortening fails to rescale stands
  // out in the checks below.
  for (int k = 1; k <= 18; ++k) t.Body().Segment(k).Scale = 9;
  t.w.ScalesNeedle = 30;
  UpdateScales(t.f);
  EXPECT_EQ(t.Body().SegmentCount, 3);
  EXPECT_FLOAT_EQ(t.Body().Segment(1).Scale, 0.9f); // scaled for three
  EXPECT_EQ(t.Body().Segment(3).Scale, 0.5f);
  EXPECT_EQ(t.w.FinaleCountdown, 200);
  UpdateScales(t.f); // still standing there: the needle follows the shorter body
  EXPECT_EQ(t.w.ScalesNeedle, 9);
}

// The creature is over 40 away, beyond its range of 15, so the needle neither rises nor falls. In
// the level editor the distance is ignored, and the needle falls by 6 as nobody stands on the
// scales.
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

using named_case::PrintTo;

struct DeviceRangeCase {
  const char* name;
  bool teleport;
  float heroY, dx; // the creature beside the device, dx away along x at the device's height
  bool runs;
};

class ExitDeviceRange : public ::testing::TestWithParam<DeviceRangeCase> {};

// The device's cycle runs while trunc(hero y) + 15 is greater than the distance.
TEST_P(ExitDeviceRange, CyclesWithinTheActivationRange) {
  const DeviceRangeCase& c = GetParam();
  TRuleWorld t;
  // The device shares the creature's height, so the distance is just dx, and the other device is
  // put well out of the way.
  const TVec3 device{60.5f, c.heroY, 60.5f}, aside{10.5f, 0, 10.5f};
  t.w.Params().TeleportPos = c.teleport ? device : aside;
  t.w.Params().ScalesPos = c.teleport ? aside : device;
  t.Hero().Pos = {60.5f + c.dx, c.heroY, 60.5f};
  if (c.teleport)
    UpdateTeleport(t.f);
  else
    UpdateScales(t.f);
  EXPECT_EQ(c.teleport ? t.f.TeleportCycle : t.f.ScalesCycle, c.runs ? 1 : 0);
}

// A height of 1.1 gives a range of 1 + 15 = 16, so 15.99 runs and 16.01 does not; 2.1 gives 17.
// TeleportLowReachesLess shows the truncation: 0.5 counts as 0, and 15.01 is outside 15, though it
// would be inside 15.5.
INSTANTIATE_TEST_SUITE_P(
    Table, ExitDeviceRange,
    ::testing::Values(DeviceRangeCase{"ScalesInside", false, 1.1f, 15.99f, true},
                      DeviceRangeCase{"ScalesOutside", false, 1.1f, -16.01f, false},
                      DeviceRangeCase{"ScalesHigherReachesFarther", false, 2.1f, 16.99f, true},
                      DeviceRangeCase{"TeleportInside", true, 1.1f, -15.99f, true},
                      DeviceRangeCase{"TeleportOutside", true, 1.1f, 16.01f, false},
                      DeviceRangeCase{"TeleportLowReachesLess", true, 0.5f, 15.01f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Exit, ScalesSparksFollowTheirCycle) {
  t.Hero().Pos = {58, 0.5f, 58};
  int sparks[41] = {};
  // The cycle takes the values 0 to 40, so 41 steps from 0 visit each value once and end back at
  // 0.
  for (int step = 0; step < 41; ++step) {
    int before = t.w.Effects.Count;
    UpdateScales(t.f);
    // Filed under the cycle value after the call, since the update advances the cycle before it
    // emits.
    sparks[t.f.ScalesCycle] = t.w.Effects.Count - before;
  }
  // Every step the circling spark, on multiples of 4 up to 36 a rising one, at 38 the lamp.
  for (int c = 0; c <= 40; ++c) {
    int expected = 1 + (c % 4 == 0 && c <= 36) + (c == 38);
    EXPECT_EQ(sparks[c], expected) << c;
  }
  EXPECT_EQ(CountSound(t.host.Sounds, "Dong"), 0); // closed scales are silent
}

TEST_F(Exit, OpenScalesChimeAndShowGreenLampsAtEighteenAndThirtyEight) {
  OnScales();
  t.Body().SegmentCount = 12;
  t.w.ScalesNeedle = 37; // open already: the cycle runs on from 0
  std::vector<int> dongs;
  for (int step = 1; step <= 41; ++step) {
    const int before = CountSound(t.host.Sounds, "Dong");
    // Emptied before each step so that the lamp and the ring spark land in slots 1 and 2; effect
    // slots count from 1.
    ClearEffects(t.w.Effects);
    UpdateScales(t.f);
    if (CountSound(t.host.Sounds, "Dong") > before) dongs.push_back(t.f.ScalesCycle);
    if (t.f.ScalesCycle != 18) continue;
    // The lamp, then the circling spark at pi x 18 / 20.
    ASSERT_EQ(t.w.Effects.Count, 2);
    const TEffect& lamp = t.w.Effects.Items[1];
    // The height is built on 38 although the cycle stands at 18 here: 1.1 + 1.15 + 0.475 = 2.725.
    EXPECT_FLOAT_EQ(lamp.Pos.y, 1.1f + 1.15f + 38 / 80.0f);
    EXPECT_FLOAT_EQ(lamp.Pos.z, 60.1f);
    EXPECT_EQ(lamp.Life, 80);
    EXPECT_EQ(lamp.Size, 0.2f);
    EXPECT_EQ(lamp.Color.r, 0.4f);
    EXPECT_EQ(lamp.Color.g, 1.0f);
    const TEffect& ring = t.w.Effects.Items[2];
    EXPECT_NEAR(ring.Pos.x, 60.5 + 0.35 * std::sin(M_PI * 18 / 20), 1e-5);
    EXPECT_NEAR(ring.Pos.z, 60.5 + 0.35 * std::cos(M_PI * 18 / 20), 1e-5);
    EXPECT_FLOAT_EQ(ring.Pos.y, 1.2f);
    EXPECT_EQ(ring.Life, 20);
  }
  EXPECT_EQ(dongs, (std::vector<int>{18, 38}));
}

TEST_F(Exit, ClosedScalesShowARedLampAtThirtyEight) {
  t.Hero().Pos = {58, 0.5f, 58};
  // One before the lamp's step, so a single update reaches 38. The needle is at 0, which makes
  // these the closed scales.
  t.f.ScalesCycle = 37;
  UpdateScales(t.f);
  ASSERT_EQ(t.w.Effects.Count, 2);
  const TEffect& lamp = t.w.Effects.Items[1];
  EXPECT_EQ(lamp.Color.r, 1.0f);
  EXPECT_EQ(lamp.Color.g, 0.6f);
  EXPECT_EQ(lamp.Color.b, 0.5f);
  EXPECT_EQ(lamp.Color.a, 1.0f);
  EXPECT_EQ(lamp.Life, 80);
}

TEST_F(Exit, TheTeleportLampTurnsGreenOnceTheCounterPassesThirty) {
  // The counter grows before the lamp is lit: 29 shows 30 (red), 30 shows 31 (green).
  for (int32_t counter : {29, 30}) {
    TRuleWorld u;
    u.w.Params().TeleportPos = {62.5f, 1.0f, 62.5f};
    u.Hero().Pos = {58, 0.5f, 58};
    u.w.TeleportCounter = counter;
    // The update brings the cycle to 38, a lamp step, in the same call that raises the counter.
    u.f.TeleportCycle = 37;
    UpdateTeleport(u.f);
    ASSERT_EQ(u.w.Effects.Count, 1);
    const TEffect& lamp = u.w.Effects.Items[1];
    const bool green = counter == 30;
    EXPECT_EQ(lamp.Color.r, green ? 0.5f : 1.0f) << counter;
    EXPECT_EQ(lamp.Color.g, green ? 1.0f : 0.6f) << counter;
    EXPECT_EQ(lamp.Color.b, green ? 0.7f : 0.5f) << counter;
    EXPECT_EQ(lamp.Color.a, 1.0f) << counter;
    EXPECT_FLOAT_EQ(lamp.Pos.y, 1.0f + 1.33f + 38 / 80.0f);
    EXPECT_EQ(lamp.Size, 0.2f);
  }
}

TEST_F(Exit, TheTeleportOpensToFortyAndSparklesOnceOpen) {
  t.w.TeleportCounter = 1;
  // Being far away also keeps the lamps out, so the effects counted below come from the open
  // teleport alone.
  t.Hero().Pos = {90, 0.5f, 90}; // the opening goes on at any distance
  // Counts from 1 to 39; the single update further down makes the step to 40.
  for (int i = 0; i < 38; ++i) UpdateTeleport(t.f);
  uint32_t seed = 1; // a draw that would sparkle: still none on the step that reaches 40
  // Looks for a seed whose first draw of two is 1. Each draw changes RandSeed, so it is set again
  // both for the next try and after the loop, before the update runs.
  for (RandSeed = seed; Random(2) != 1; RandSeed = ++seed) {
  }
  RandSeed = seed;
  UpdateTeleport(t.f);
  EXPECT_EQ(t.w.TeleportCounter, 40);
  EXPECT_EQ(t.w.Effects.Count, 0);
  for (int i = 0; i < 200; ++i) UpdateTeleport(t.f);
  EXPECT_EQ(t.w.TeleportCounter, 40);
  int sparkles = CountKind(t.w.Effects, TEffectKind::Sparkle);
  // An even chance over 200 steps gives about 100 sparkles, and the bounds leave wide room around
  // that.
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
    // The trial draw above used up the first value, so the seed is put back for the update to see
    // the same sequence.
    RandSeed = seed;
    UpdateTeleport(t.f);
    ASSERT_EQ(t.w.Effects.Count, 1);
    RandSeed = seed;
    Random(2);
    // Each draw sits in a statement of its own: C++ leaves the order of two calls within one
    // expression open, and the angle must take the earlier value. The radius runs from 0.15 up to
    // 0.3.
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

// The first update starts the flash and the sound but pays nothing yet; the next one pulls the
// creature from its offset place to the teleport's exact position.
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

struct CashCase {
  float carried; // the exit timer left from before
  int firstStep; // the step the first segment is cashed: the timer falls 0.3 a step to 0
};

// GoogleTest finds this by argument lookup and uses it to show the case when a check fails.
void PrintTo(const CashCase& c, std::ostream* os) {
  *os << "carried " << c.carried;
}

class Cash : public ::testing::TestWithParam<CashCase> {};

// A carried 1.0 goes 0.7, 0.4, 0.1 and runs out on step 4, when the first segment is cashed; the
// rest follow four steps apart. Even a start of 2.0 cashes the fifth at 7 + 16 = 23, so the
// remaining steps up to 30 show that nothing more is paid.
TEST_P(Cash, OneSegmentEveryFourStepsAfterTheCarriedTimer) {
  const CashCase& c = GetParam();
  TRuleWorld t;
  t.w.Params().TeleportPos = {62.5f, 1.0f, 62.5f};
  t.Hero().Pos = {62.5f, 1.0f, 62.5f};
  t.w.ExitReached = 1;
  t.w.ExitTimer = c.carried;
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
  std::vector<int> want;
  for (int k = 0; k < 5; ++k) want.push_back(c.firstStep + 4 * k);
  EXPECT_EQ(cashedAt, want);
  EXPECT_EQ(t.Body().SegmentCount, 0);
  EXPECT_EQ(CountSound(t.host.Sounds, "Bon"), 5);
}

// A fresh program starts at 0 (at once), a finished level leaves 2.0 (7 steps).
INSTANTIATE_TEST_SUITE_P(CarriedTimers, Cash,
                         ::testing::Values(CashCase{0.0f, 1}, CashCase{1.0f, 4},
                                           CashCase{2.0f, 7}));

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
  // A value the finish would not leave itself: starting the fade a second time would put it back
  // to 0.02.
  t.w.FadeColor.a = 0.5f;
  UpdateTeleport(t.f);
  EXPECT_EQ(t.w.FadeColor.a, 0.5f); // not restarted
}

class EmptyBodyEntry : public ::testing::TestWithParam<float> {};

// Whatever timer the last level or the last game left, an empty body is let through.
TEST_P(EmptyBodyEntry, FinishesTheLevelAfterOneStep) {
  TRuleWorld t;
  t.w.Params().TeleportPos = {62.5f, 1.0f, 62.5f};
  t.w.TeleportCounter = 40;
  t.w.ExitTimer = GetParam();
  t.Body().SegmentCount = 0;
  t.Hero().Pos = {62.4f, 1.2f, 62.6f};
  UpdateTeleport(t.f);
  ASSERT_EQ(t.w.ExitReached, 1);
  EXPECT_EQ(t.w.LevelFinished, 0);
  UpdateTeleport(t.f);
  EXPECT_EQ(t.w.LevelFinished, 1);
  // Entering had set the fade to a flash with red at 1, so the finish has to replace the colour as
  // well as the alpha.
  EXPECT_EQ(t.w.FadeColor.r, 0);
  EXPECT_EQ(t.w.FadeColor.a, 0.02f);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, -0.02f);
}

INSTANTIATE_TEST_SUITE_P(CarriedTimers, EmptyBodyEntry, ::testing::Values(0.0f, 1.0f, 2.0f));

// The counter is 0, so the teleport is closed and no sparkles mix with the lamps, while the
// creature is near enough for the cycle to run.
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
  // Set beforehand so that the check for 0 below proves the finish clears it.
  t.w.ExitReached = 1;
  FinishFinalBoss(t.f);
  EXPECT_EQ(t.w.FadeColor.r, 1);
  EXPECT_EQ(t.w.FadeColor.g, 1);
  EXPECT_EQ(t.w.FadeColor.b, 1);
  EXPECT_EQ(t.w.FadeColor.a, 0.001f);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, -0.006f);
  EXPECT_EQ(t.f.CameraShake, 1);
  EXPECT_EQ(t.w.ExitReached, 0);
  EXPECT_EQ(t.w.BossBeaten, 1);
  EXPECT_EQ(t.w.LevelFinished, 1);
  // Compares the whole list, so an extra sound would fail as well as a missing one.
  EXPECT_EQ(t.host.Sounds, std::vector<std::string>{"Finish"});
}
