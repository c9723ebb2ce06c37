/*
 * Runs whole game steps on a headless host and checks the rules that UpdateGameStep applies:
 * pause, countdown, camera, respawn, day colour, storm, lanterns, arrivals and weather. Most tests
 * set a few world fields, step, and compare the result with values worked out by hand. Where
 * chance is involved, they rewind the global RandSeed and repeat the draws in the same order, so
 * an added, dropped or reordered draw in the game code makes them fail. Tests that need the sky's
 * draws alone call UpdateLevelSky instead of the full step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "game/fade.h"
#include "game/game_step.h"
#include "game/random.h"
#include "hero_fixture.h"

namespace {

void Step(PlayHost& host, int n = 1) {
  for (int i = 0; i < n; ++i) UpdateGameStep(host.Form());
}

} // namespace

// The first pass sets Paused, the second InGameMenu. The clock, the raised creature and the held
// key each give the step something to change, so a rule that still ran would show.
TEST(GameStep, PausedOrInTheMenuTheWorldStandsStill) {
  for (int which = 0; which < 2; ++which) {
    PlayHost host;
    Tvform& f = host.Form();
    (which == 0 ? f.Paused : f.InGameMenu) = 1;
    host.Body().TimeLeft = 500;
    host.Hero().Pos.y = 5;
    host.SetKey(37, true);
    Step(host, 3);
    EXPECT_EQ(host.Body().TimeLeft, 500);
    EXPECT_EQ(host.Hero().Pos.y, 5);
    EXPECT_EQ(host.Hero().Vel.x, 0);
    EXPECT_EQ(double{host.World().CameraPos.y}, 0);
  }
}

// The clock dings at multiples of 40, which makes 40 steps a second: 401 drops to 400 and dings,
// the 39 steps down to 361 are silent, and 360 dings again.
TEST(GameStep, CountdownDingsOnWholeSecondsAndKillsAtZero) {
  PlayHost host;
  TUnitBody& body = host.Body();
  body.TimeLeft = 401;
  Step(host);
  EXPECT_EQ(body.TimeLeft, 400);
  EXPECT_EQ(host.SoundCount("Ding"), 1);
  Step(host, 39);
  EXPECT_EQ(host.SoundCount("Ding"), 1);
  Step(host);
  EXPECT_EQ(body.TimeLeft, 360);
  EXPECT_EQ(host.SoundCount("Ding"), 2);

  host.World().ExitReached = 1; // inside the teleport the clock, and its warning, stand still
  Step(host, 5);
  EXPECT_EQ(body.TimeLeft, 360);
  EXPECT_EQ(host.SoundCount("Ding"), 2);

  host.World().ExitReached = 0;
  body.TimeLeft = 1;
  body.Invulnerability = 3;
  Step(host);
  // Zero is a multiple of 40 too, hence the third ding. Running out of time also clears the
  // invulnerability, so it can't protect the creature.
  EXPECT_EQ(body.TimeLeft, 0);
  EXPECT_EQ(host.SoundCount("Ding"), 3);
  EXPECT_EQ(body.Invulnerability, 0);
}

// With the camera at the origin, one step leaves it at the easing factor times its goal: 0.3 for x
// and z, 0.2 for y, 0.7 for the pitch and 0.5 for the yaw. The yaw is still 0 when the target is
// placed, so the offset of 2.5 lies wholly along z.
TEST(GameStep, ChaseCameraEasesTowardTheCreature) {
  PlayHost host;
  TWorld& w = host.World();
  w.CameraRot = {0, 0, 0, 1};
  w.CameraPos = {0, 0, 0, 1};
  Step(host);
  const TVec3 p = host.Hero().Pos;
  EXPECT_DOUBLE_EQ(double{w.CameraTarget.x}, p.x);
  EXPECT_DOUBLE_EQ(double{w.CameraTarget.y}, p.y + 4.0);
  EXPECT_DOUBLE_EQ(double{w.CameraTarget.z}, p.z - 2.5);
  EXPECT_DOUBLE_EQ(double{w.CameraPos.x}, 0.3 * p.x);
  EXPECT_DOUBLE_EQ(double{w.CameraPos.y}, 0.2 * (p.y + 4.0));
  EXPECT_DOUBLE_EQ(double{w.CameraPos.z}, 0.3 * (p.z - 2.5));
  EXPECT_DOUBLE_EQ(double{w.CameraRot.x}, 0.7 * -1.0995574287564276);
  EXPECT_DOUBLE_EQ(double{w.CameraRot.y}, 0.5 * 3.6651914291880923);
  EXPECT_EQ(double{w.CameraRot.w}, 1);

  // The next target swings by the yaw the camera had before this step's easing.
  const double yaw = w.CameraRot.y;
  Step(host);
  EXPECT_DOUBLE_EQ(double{w.CameraTarget.x}, p.x - 2.5 * std::sin(yaw));
  EXPECT_DOUBLE_EQ(double{w.CameraTarget.z}, p.z - 2.5 * std::cos(yaw));
}

// The shake adds 0.5 R - 0.25 to x, y and z in turn; nothing else in the step draws.
TEST(GameStep, ShakeJitsTheCamera) {
  // Two hosts with the same seed step alike, so the difference between their cameras is the shake
  // alone. It is added in full, between -0.25 and 0.25, and not scaled by the easing.
  PlayHost calm(7), shaken(7);
  shaken.Form().CameraShake = 1;
  Step(calm);
  RandSeed = 99;
  Step(shaken);
  // RandSeed is shared by both hosts and the test; setting it back lets the loop below draw the
  // same three numbers, in the order x, y, z.
  RandSeed = 99;
  const TVec4d& a = calm.World().CameraPos;
  const TVec4d& b = shaken.World().CameraPos;
  for (double d : {b.x - a.x, b.y - a.y, b.z - a.z}) EXPECT_NEAR(d, 0.5 * Random() - 0.25, 1e-12);
}

TEST(GameStep, RespawnedCreatureLivesOnceTheScreenStopsDarkening) {
  PlayHost host;
  TWorld& w = host.World();
  host.Hero().Alive = 0;
  host.Body().Invulnerability = 3;
  w.FadeSpeed = -0.04f;
  Step(host);
  EXPECT_EQ(host.Hero().Alive, 0);
  // A positive speed means that the screen is clearing again; until then the creature stays dead,
  // however many lives it has.
  w.FadeSpeed = 0.05f;
  Step(host);
  EXPECT_EQ(host.Hero().Alive, 1);
}

// The first step lands on the limit and the second must not go beyond it.
TEST(GameStep, BulgeGrowsToThirty) {
  PlayHost host;
  host.World().BulgePhase = 29.5f;
  Step(host);
  EXPECT_FLOAT_EQ(host.World().BulgePhase, 30);
  Step(host);
  EXPECT_EQ(host.World().BulgePhase, 30);
}

TEST(GameStep, TheDayColourEasesEachComponentTowardTheSky) {
  // 0.001 a step, 0.01 in world 7, each of r, g and b down or up; alpha is left alone.
  struct Case {
    int32_t world;
    TColor4 day, sky;
    float dr, dg, db;
  };
  // The two colour pairs mirror each other, so in both worlds each component moves once down and
  // once up. In world 3, for example, red goes from 0.9 to 0.899. The sky's alpha of 1 differs
  // from the day's 0.3, so easing the alpha would show.
  for (const Case& c : {Case{3, {0.9f, 0.5f, 0.7f, 0.3f}, {0.6f, 0.8f, 0.8f, 1}, -1, 1, 1},
                        Case{3, {0.5f, 0.9f, 0.9f, 0.3f}, {0.8f, 0.6f, 0.6f, 1}, 1, -1, -1},
                        Case{7, {0.9f, 0.5f, 0.7f, 0.3f}, {0.6f, 0.8f, 0.8f, 1}, -1, 1, 1},
                        Case{7, {0.5f, 0.9f, 0.9f, 0.3f}, {0.8f, 0.6f, 0.6f, 1}, 1, -1, -1}}) {
    PlayHost host;
    TWorld& w = host.World();
    w.Params().WorldNumber = c.world;
    w.Params().DayColor = c.day;
    w.SkyColor = c.sky;
    Step(host);
    const float step = c.world == 7 ? 0.01f : 0.001f;
    const TColor4 d = w.Params().DayColor;
    EXPECT_FLOAT_EQ(d.r, c.day.r + c.dr * step) << c.world;
    EXPECT_FLOAT_EQ(d.g, c.day.g + c.dg * step) << c.world;
    EXPECT_FLOAT_EQ(d.b, c.day.b + c.db * step) << c.world;
    EXPECT_EQ(d.a, 0.3f) << c.world;
  }
}

TEST(GameStep, WaterLevelsMoveTheirWaterEachStep) {
  for (uint8_t water : {0, 1}) {
    PlayHost host;
    host.World().Params().HasWater = water;
    host.World().Floor = water ? 0 : -200;
    int drifts = 0;
    host.Form().Services.UpdateWaterDrift = [&drifts] { ++drifts; };
    Step(host, 3);
    EXPECT_EQ(drifts, water ? 3 : 0);
  }
}

TEST(GameStep, WorldSevenStormMakesGravityHeavyOnlyInTheDark) {
  for (int32_t world : {7, 3}) {
    PlayHost host;
    TWorld& w = host.World();
    Tvform& f = host.Form();
    w.Params().WorldNumber = world;
    w.Params().DayColor = {0.69f, 0.69f, 0.69f, 1};
    w.SkyColor = {1, 0, 0, 1};
    const double step = world == 7 ? 0.01 : 0.001;
    float blue = 0.69f;
    int darkAfter = 0;
    // Repeats the easing of blue with its rounding to float at every step, to find the step on
    // which it first drops below 0.2. In world 7 that is 0.69 - 50 x 0.01 = 0.19, at step 50.
    while (blue >= 0.2f) {
      blue = static_cast<float>(blue - step);
      ++darkAfter;
    }
    if (world == 7) {
      EXPECT_EQ(darkAfter, 50);
    }
    // World 3 moves ten times slower and would need about 490 steps, so the cap of 60 ends its run
    // while the day is still light and gravity normal.
    for (int s = 1; s <= std::min(darkAfter, 60); ++s) {
      Step(host);
      const bool dark = s == darkAfter;
      EXPECT_EQ(f.GravityStep, dark && world == 7 ? 0.066f : 0.018f) << s;
      EXPECT_EQ(w.Effects.Gravity, 0.018f); // taken before the step's weather
    }
    EXPECT_EQ(w.Params().DayColor.a, 1);
  }
}

TEST(GameStep, StormTargetsComeByChance) {
  // One draw per step: 1 in 700 turns a light day's target red, 1 in 100 a dark one's grey.
  for (bool dark : {false, true}) {
    PlayHost host(99);
    TWorld& w = host.World();
    w.Params().WorldNumber = 7;
    const TColor4 day = dark ? TColor4{0.7f, 0.7f, 0.1f, 1} : TColor4{0.9f, 0.9f, 0.9f, 1};
    const TColor4 want = dark ? TColor4{0.69f, 0.69f, 0.69f, 1} : TColor4{1, 0, 0, 1};
    const int steps = 3000;
    const uint32_t seed = RandSeed;
    std::set<int> hits;
    // Foretells the steps that will hit by making the same draws from the same seed; the range
    // must match the one used by the sky step, or the two sequences part.
    for (int s = 0; s < steps; ++s)
      if (Random(dark ? 100 : 700) == 1) hits.insert(s);
    RandSeed = seed;
    // Without any hits the loop below would pass while proving nothing.
    ASSERT_GT(hits.size(), 1u);
    for (int s = 0; s < steps; ++s) {
      // Both colours are put back before every step, so the day stays light or dark throughout and
      // each step draws from the same range.
      w.Params().DayColor = w.SkyColor = day;
      UpdateLevelSky(host.Form());
      const bool changed = w.SkyColor.r != day.r || w.SkyColor.b != day.b;
      ASSERT_EQ(changed, hits.count(s) == 1) << dark << " " << s;
      if (changed) {
        EXPECT_EQ(w.SkyColor.r, want.r);
        EXPECT_EQ(w.SkyColor.g, want.g);
        EXPECT_EQ(w.SkyColor.b, want.b);
      }
    }
  }
}

// The countdown changes the scene by its value: at 4 the day's green is full and the sky's red is
// 0.5, and at 1 the day is pure red and gravity is heavy.
TEST(GameStep, FinaleTurnsTheDayRed) {
  PlayHost host;
  TWorld& w = host.World();
  w.Params().WorldNumber = 7;
  w.FinaleCountdown = 5;
  Step(host);
  EXPECT_EQ(w.FinaleCountdown, 4);
  EXPECT_EQ(w.Params().DayColor.g, 1);
  EXPECT_EQ(w.SkyColor.r, 0.5f);
  w.FinaleCountdown = 2;
  Step(host);
  EXPECT_EQ(w.FinaleCountdown, 1);
  EXPECT_EQ(host.Form().GravityStep, 0.066f);
  EXPECT_EQ(w.Params().DayColor.r, 1);
  EXPECT_EQ(w.Params().DayColor.g, 0);
  EXPECT_EQ(w.SkyColor.b, 0);
}

TEST(GameStep, DarkDaysLightTheLanternsOnce) {
  // Dark: a component below 0.6 (0.8 in world 7); the sum below 1.6 then follows.
  struct Case {
    int32_t world;
    TColor4 day;
    int32_t flaresBefore, flaresAfter;
  };
  // A light day clears the list, 4 to 0. A dark one fills it only when it is empty, 0 to 2, and
  // keeps it otherwise: the third case stays at 4. The values 0.6 and 0.8 sit on the thresholds
  // and still count as light.
  for (const Case& c : {Case{3, {0.6f, 0.6f, 0.6f, 1}, 4, 0}, Case{3, {0.59f, 1, 1, 1}, 0, 2},
                        Case{3, {1, 1, 0.5f, 1}, 4, 4}, Case{7, {0.7f, 0.7f, 0.7f, 1}, 0, 2},
                        Case{7, {0.8f, 0.8f, 0.8f, 1}, 4, 0}, Case{7, {1, 0.79f, 1, 1}, 0, 2}}) {
    PlayHost host;
    TWorld& w = host.World();
    w.Cell(40, 40).Decor = TDecorKind::LanternBlue; // two flares
    w.Params().WorldNumber = c.world;
    // With both colours equal the easing has nothing to close, so the day can't slip over its
    // threshold during the step.
    w.Params().DayColor = w.SkyColor = c.day;
    w.Flares.Count = c.flaresBefore;
    Step(host);
    EXPECT_EQ(w.Flares.Count, c.flaresAfter) << c.world << " " << c.day.r << " " << c.day.g;
  }
}

TEST(GameStep, RunsTheRulesInOrderThenTheFade) {
  // Right and Shift in one step: the input steers and fires, the unit pass moves the creature
  // by the new speed, the particle list steps the new shot, and the fade moves last.
  PlayHost host;
  TWorld& w = host.World();
  w.Charge[1] = 200;
  host.Hero().Heading = 0;
  host.SetKey(39, true);
  host.SetKey(16, true);
  StartFade(host.Form(), {0, 0, 0, 0.5f}, 0.05f);
  const float x = host.Hero().Pos.x;
  Step(host);
  // The speed and the position change by the same 0.01 in one step, which holds only if input runs
  // before the unit pass. In the same way, the shot's age of 1 shows that the particles are
  // stepped after it is fired.
  EXPECT_FLOAT_EQ(host.Hero().Vel.x, 0.01f);
  EXPECT_FLOAT_EQ(host.Hero().Pos.x, x + 0.01f);
  ASSERT_EQ(w.Effects.Items[1].Kind, TEffectKind::RedShot);
  EXPECT_EQ(w.Effects.Items[1].Age, 1);
  EXPECT_FLOAT_EQ(w.FadeColor.a, 0.45f);
}

TEST(GameStep, KolBombsArriveOnLevelFourteen) {
  PlayHost host(2024);
  TWorld& w = host.World();
  w.Level = 14;
  w.Params().WorldNumber = 7;
  w.Params().DayColor = w.SkyColor = {0.9f, 0.9f, 0.9f, 1};
  std::set<std::pair<int, int>> cells;
  for (const auto& c : kArrivalCells) cells.insert({c[0], c[1]});
  int arrivals = 0;
  for (int s = 0; s < 3000; ++s) {
    const int32_t units = w.UnitCount, effects = w.Effects.Count;
    UpdateLevelSky(host.Form()); // the sky step alone: nothing moves the puffs yet
    if (w.UnitCount == units) continue;
    ASSERT_EQ(w.UnitCount, units + 1);
    ++arrivals;
    // Units and effects are counted from 1, so the newest unit is at UnitCount and the new puff at
    // effects + 1 to Count.
    const TUnit& u = w.Units[w.UnitCount];
    EXPECT_TRUE(u.Kind == 4 || u.Kind == 5);
    // The cast cuts the position down to its cell, which must be one of the listed arrival cells.
    EXPECT_TRUE(cells.count({static_cast<int>(u.Pos.x), static_cast<int>(u.Pos.z)}));
    ASSERT_EQ(w.Effects.Count, effects + 25);
    std::set<int32_t> kinds;
    for (int32_t i = effects + 1; i <= w.Effects.Count; ++i) kinds.insert(w.Effects.Items[i].Kind);
    EXPECT_EQ(kinds, (std::set<int32_t>{1, 2})); // Random(2) + 1 over 25 particles
    for (int32_t i = effects + 1; i <= w.Effects.Count; ++i) {
      const TEffect& e = w.Effects.Items[i];
      // d / 4 of a spread of 0.2 across, d / 2 of 0.075..0.15 up
      EXPECT_LE(std::fabs(e.Pos.x - u.Pos.x), 0.025f + 1e-5f);
      EXPECT_LE(std::fabs(e.Pos.z - u.Pos.z), 0.025f + 1e-5f);
      EXPECT_GE(e.Pos.y, u.Pos.y + 0.0375f - 1e-5f);
      EXPECT_EQ(e.Life, 89);
      EXPECT_EQ(e.Color.b, 0.8f);
      // The farthest corner is 0.025 across in x and z and 0.075 up, a distance of about 0.083, so
      // 0.1 holds for every particle.
      EXPECT_LT(Distance(e.Pos, u.Pos), 0.1f);
      EXPECT_GE(e.Size, 0.5f);
      EXPECT_LT(e.Size, 0.7f);
    }
  }
  EXPECT_GT(arrivals, 0);
  EXPECT_LE(arrivals, kArrivalCount); // a second bomb on a taken cell is refused
}

// On a full list the arrival is not added, yet it still counts as one: its puff appears at the
// last unit of the list.
TEST(GameStep, AnArrivalOnAFullListStillPuffsAtTheLastUnit) {
  PlayHost host(2024);
  TWorld& w = host.World();
  w.Level = 14;
  w.Params().WorldNumber = 7;
  w.Params().DayColor = w.SkyColor = {0.9f, 0.9f, 0.9f, 1};
  for (int32_t k = 2; k <= kMaxUnits; ++k) {
    w.Units[k] = w.Units[1];
    // The copies stand one apart in z, so a puff within 0.1 of the last unit can't belong to a
    // neighbour.
    w.Units[k].Pos = {5.5f, 0.5f, 0.5f + k};
  }
  w.UnitCount = kMaxUnits;
  const TVec3 last = w.Units[kMaxUnits].Pos;
  int puffs = 0;
  for (int s = 0; s < 3000 && puffs == 0; ++s) {
    const int32_t effects = w.Effects.Count;
    UpdateLevelSky(host.Form());
    ASSERT_EQ(w.UnitCount, kMaxUnits);
    if (w.Effects.Count == effects) continue;
    ASSERT_EQ(w.Effects.Count, effects + 25);
    for (int32_t i = effects + 1; i <= w.Effects.Count; ++i)
      EXPECT_LT(Distance(w.Effects.Items[i].Pos, last), 0.1f);
    ++puffs;
  }
  EXPECT_EQ(puffs, 1);
}

TEST(GameStep, NoArrivalsOnOtherLevels) {
  PlayHost host(2024);
  host.World().Level = 13;
  host.World().Params().WorldNumber = 7;
  // Whole steps run the clock as well; this much time keeps it from running out during the 3000.
  host.Body().TimeLeft = 1000000;
  Step(host, 3000);
  EXPECT_EQ(host.World().UnitCount, 1);
}

// Around the creature, each drop draws its speed, size, x and z; each flake its speed, size,
// picture, x and z.
TEST(GameStep, RainAndSnowTakeTheirDrawsInOrder) {
  for (bool rain : {true, false}) {
    PlayHost host;
    TWorld& w = host.World();
    (rain ? w.Params().Rain : w.Params().Snow) = 1;
    RandSeed = 31337;
    Step(host); // nothing else in this step draws
    const TVec3 p = host.Hero().Pos;
    ASSERT_EQ(w.Effects.Count, rain ? 9 : 12);
    // Rewinds to the seed used for the step, so that the loop repeats its draws particle by
    // particle.
    RandSeed = 31337;
    for (int i = 1; i <= w.Effects.Count; ++i) {
      const TEffect& e = w.Effects.Items[i];
      // The order of these declarations is the order of the draws. Rain must skip the picture draw
      // altogether, or every later number would shift by one.
      const double speed = Random(), size = Random();
      const int32_t picture = rain ? 0 : Random(3) + 1;
      const double x = Random(), z = Random();
      const double spread = rain ? 10 : 15;
      EXPECT_EQ(e.Kind, rain ? TEffectKind::Rain : TEffectKind::Snow);
      EXPECT_FLOAT_EQ(e.Vel.y,
                      static_cast<float>(rain ? -0.3 - 0.2 * speed : -0.09 - 0.03 * speed));
      EXPECT_FLOAT_EQ(e.Size, static_cast<float>(rain ? 0.2 * size + 0.2 : 0.01 * size + 0.01));
      // Taking off half the spread centres the weather on the creature: a drop with x = 0.5 falls
      // right above it, and rain reaches 5 to either side, snow 7.5.
      EXPECT_FLOAT_EQ(e.Pos.x, static_cast<float>(p.x + spread * x - spread / 2)) << i;
      EXPECT_FLOAT_EQ(e.Pos.z, static_cast<float>(p.z + spread * z - spread / 2)) << i;
      EXPECT_EQ(e.Extra, rain ? 1.0f : static_cast<float>(picture));
      EXPECT_EQ(e.Color.r, rain ? 0.2f : 1.0f);
      EXPECT_EQ(e.Color.g, rain ? 0.5f : 1.0f);
      EXPECT_EQ(e.Color.b, rain ? 0.7f : 1.0f);
      EXPECT_EQ(e.GravityFactor, 0.1f);
      EXPECT_FLOAT_EQ(e.Pos.y, p.y + 4.1f);
      EXPECT_EQ(e.Life, 10);
    }
  }
}
