#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "game/game_step.h"
#include "game/random.h"
#include "hero_fixture.h"

namespace {

void Step(PlayHost& host, int n = 1) {
  for (int i = 0; i < n; ++i) UpdateGameStep(host.Form());
}

} // namespace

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
  EXPECT_EQ(body.TimeLeft, 0);
  EXPECT_EQ(host.SoundCount("Ding"), 3);
  EXPECT_EQ(body.Invulnerability, 0);
}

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

TEST(GameStep, ShakeJitsTheCamera) {
  PlayHost calm(7), shaken(7);
  shaken.Form().CameraShake = 1;
  Step(calm);
  Step(shaken);
  const TVec4d& a = calm.World().CameraPos;
  const TVec4d& b = shaken.World().CameraPos;
  for (double d : {b.x - a.x, b.y - a.y, b.z - a.z}) {
    EXPECT_GE(d, -0.25);
    EXPECT_LT(d, 0.25);
    EXPECT_NE(d, 0);
  }
}

TEST(GameStep, RespawnedCreatureLivesOnceTheScreenStopsDarkening) {
  PlayHost host;
  TWorld& w = host.World();
  host.Hero().Alive = 0;
  host.Body().Invulnerability = 3;
  w.FadeSpeed = -0.04f;
  Step(host);
  EXPECT_EQ(host.Hero().Alive, 0);
  w.FadeSpeed = 0.05f;
  Step(host);
  EXPECT_EQ(host.Hero().Alive, 1);
}

TEST(GameStep, BulgeGrowsToThirty) {
  PlayHost host;
  host.World().BulgePhase = 29.5f;
  Step(host);
  EXPECT_FLOAT_EQ(host.World().BulgePhase, 30);
  Step(host);
  EXPECT_EQ(host.World().BulgePhase, 30);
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
    while (blue >= 0.2f) {
      blue = static_cast<float>(blue - step);
      ++darkAfter;
    }
    if (world == 7) {
      EXPECT_EQ(darkAfter, 50);
    }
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
    for (int s = 0; s < steps; ++s)
      if (Random(dark ? 100 : 700) == 1) hits.insert(s);
    RandSeed = seed;
    ASSERT_GT(hits.size(), 1u);
    for (int s = 0; s < steps; ++s) {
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

TEST(GameStep, LightDaysPutTheLanternsOut) {
  struct Case {
    int32_t world;
    float grey;
    bool dark;
  };
  for (const Case& c :
       {Case{3, 0.7f, false}, Case{7, 0.7f, true}, Case{3, 0.5f, true}, Case{7, 0.85f, false}}) {
    PlayHost host;
    TWorld& w = host.World();
    w.Params().WorldNumber = c.world;
    w.Params().DayColor = w.SkyColor = {c.grey, c.grey, c.grey, 1};
    w.Flares.Count = 5;
    Step(host);
    EXPECT_EQ(w.Flares.Count, c.dark ? 5 : 0) << c.world << " " << c.grey;
  }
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
    const TUnit& u = w.Units[w.UnitCount];
    EXPECT_TRUE(u.Kind == 4 || u.Kind == 5);
    EXPECT_TRUE(cells.count({static_cast<int>(u.Pos.x), static_cast<int>(u.Pos.z)}));
    ASSERT_EQ(w.Effects.Count, effects + 25);
    for (int32_t i = effects + 1; i <= w.Effects.Count; ++i) {
      const TEffect& e = w.Effects.Items[i];
      EXPECT_EQ(e.Life, 89);
      EXPECT_EQ(e.Color.b, 0.8f);
      EXPECT_LT(Distance(e.Pos, u.Pos), 0.1f);
      EXPECT_GE(e.Size, 0.5f);
      EXPECT_LT(e.Size, 0.7f);
    }
  }
  EXPECT_GT(arrivals, 0);
  EXPECT_LE(arrivals, kArrivalCount); // a second bomb on a taken cell is refused
}

TEST(GameStep, NoArrivalsOnOtherLevels) {
  PlayHost host(2024);
  host.World().Level = 13;
  host.World().Params().WorldNumber = 7;
  host.Body().TimeLeft = 1000000;
  Step(host, 3000);
  EXPECT_EQ(host.World().UnitCount, 1);
}

TEST(GameStep, RainAndSnowFallAroundTheCreature) {
  PlayHost host;
  TWorld& w = host.World();
  w.Params().Rain = 1;
  Step(host);
  ASSERT_EQ(w.Effects.Count, 9);
  const TVec3 p = host.Hero().Pos;
  for (int i = 1; i <= 9; ++i) {
    const TEffect& e = w.Effects.Items[i];
    EXPECT_EQ(e.Kind, TEffectKind::Rain);
    EXPECT_LE(e.Vel.y, -0.3f);
    EXPECT_GT(e.Vel.y, -0.5f);
    EXPECT_NEAR(e.Pos.x, p.x, 5);
    EXPECT_FLOAT_EQ(e.Pos.y, p.y + 4.1f);
    EXPECT_EQ(e.Life, 10);
  }
  w.Params().Rain = 0;
  w.Params().Snow = 1;
  w.Effects.Count = 0;
  Step(host);
  ASSERT_EQ(w.Effects.Count, 12);
  for (int i = 1; i <= 12; ++i) {
    const TEffect& e = w.Effects.Items[i];
    EXPECT_EQ(e.Kind, TEffectKind::Snow);
    EXPECT_GE(e.Extra, 1);
    EXPECT_LE(e.Extra, 3);
    EXPECT_NEAR(e.Pos.z, p.z, 7.5);
  }
}
