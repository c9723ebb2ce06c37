// The last level ends whatever the order of the boss's fall and the creature's way into the
// teleport, with the boss's bonus whenever it fell first, and after a quick save taken as the
// teleport's fade to black began.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/effects.h"
#include "game/fade.h"
#include "game/form.h"
#include "game/levels.h"
#include "game/saves.h"
#include "game/world_lists.h"
#include "level_fixture.h"
#include "support/named_case.h"

namespace {

constexpr int32_t kLast = 14;
constexpr TVec3 kScales{30.5f, 1, 34.5f};
constexpr TVec3 kTeleport{30.5f, 1, 36.5f};
constexpr TVec3 kBoss{20.5f, 1, 40.5f};
constexpr int32_t kStartLength = 7; // the first hero's, as the open scales leave the body

// Level 14 on a flat board: the creature, the scales and the teleport, and the boss.
TLevelDescription LastLevelBoard() {
  TLevelDescription level = FlatLevel(7, 30);
  level.Params.ScalesPos = kScales;
  level.Params.TeleportPos = kTeleport;
  level.Units = {LevelUnit(1, 30.5f, 30.5f), LevelUnit(14, kBoss.x, kBoss.z)};
  level.Bonuses = {};
  return level;
}

struct LastLevel {
  THeadlessHost host;
  Tvform& f = host.Form();
  TWorld& w = host.World();
  int32_t boss = 0;

  LastLevel() {
    WriteLevel(host, kLast, LastLevelBoard());
    w.Hero = 1;
    f.Scores.BestLevel = kLast;
    f.ChosenLevel = kLast;
    StartChosenLevel(f);
    for (int32_t k = 1; k <= w.UnitCount; ++k)
      if (w.Units[k].Kind == 14) boss = k;
  }

  TUnit& Hero() { return w.Units[kPlayerUnit]; }

  void SetDown(const TVec3& at) {
    Hero().Pos = at;
    Hero().Vel = {0, 0, 0};
  }

  // A body of twelve on the scales until they open and the teleport can be walked into.
  void OpenTheExit() {
    host.Steps(60); // the level's fade-in
    w.Bodies[kPlayerUnit].SegmentCount = 12;
    SetDown(kScales);
    for (int i = 0; i < 20 && w.TeleportCounter == 0; ++i) host.Steps(1);
    ASSERT_GT(w.TeleportCounter, 0);
    ASSERT_EQ(w.Bodies[kPlayerUnit].SegmentCount, kStartLength);
    SetDown({kScales.x + 2, 1, kScales.z}); // beside the scales, clear of the teleport
    host.Steps(35);
  }

  // A finale laser just short of the boss, which the turrets have left one hit from beaten.
  void AimTheLastHit() {
    w.Units[boss].Health = 50000;
    const TVec3& b = w.Units[boss].Pos;
    AddEffect(w.Effects, TEffectKind::TurretLaser, {b.x, b.y, b.z - 0.1f}, {0, 0, -0.0009f},
              {0, 0, 0.01f}, 150, 0, {1, 0.8f, 0.2f, 1}, 0.25f, 0);
  }
};

using Moment = std::function<bool(const TWorld&)>;

struct OrderCase {
  const char* name;
  Moment enter; // when the creature walks into the teleport
  Moment beat;  // when the boss's last hit is on its way
  bool beaten;
};

using named_case::PrintTo;

class LastLevelOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(LastLevelOrder, EndsTheGameWithTheBossBonusWhenItFell) {
  const OrderCase& c = GetParam();
  LastLevel t;
  ASSERT_EQ(t.w.Level, kLast);
  ASSERT_NE(t.boss, 0);
  t.OpenTheExit();
  ASSERT_GT(t.w.FinaleCountdown, 0);
  bool entered = false, aimed = false;
  for (int step = 0; step < 600 && t.w.GameState == TGameState::Game; ++step) {
    if (!entered && c.enter(t.w)) {
      t.SetDown(kTeleport);
      entered = true;
    }
    if (!aimed && c.beat(t.w)) {
      t.AimTheLastHit();
      aimed = true;
    }
    t.host.Steps(1);
  }
  EXPECT_EQ(t.w.GameState, TGameState::FrontEnd);
  EXPECT_EQ(t.f.FrontEndState, TFrontEndState::Ending);
  EXPECT_EQ(t.w.BossBeaten, c.beaten ? 1 : 0);
  EXPECT_EQ(t.w.Score, kStartLength * 500 + 1000 + (c.beaten ? 10000 : 0));
}

bool Always(const TWorld&) {
  return true;
}

INSTANTIATE_TEST_SUITE_P(
    Orders, LastLevelOrder,
    ::testing::Values(
        OrderCase{"BossBeatenBeforeTheEntry", [](const TWorld& w) { return w.BossBeaten != 0; },
                  Always, true},
        OrderCase{"BossBeatenDuringTheCashing", Always,
                  [](const TWorld& w) {
                    const int32_t left = w.Bodies[kPlayerUnit].SegmentCount;
                    return w.ExitReached != 0 && left > 0 && left < kStartLength - 2;
                  },
                  true},
        OrderCase{"BossBeatenDuringTheBlackFadeOut", Always,
                  [](const TWorld& w) {
                    return w.LevelFinished != 0 && w.FadeSpeed < 0 && w.FadeColor.a > 0.5f;
                  },
                  true},
        // The black fade-out's end comes first: the ending begins, and the boss never falls.
        OrderCase{"BossBeatenAfterTheBlackFadeOut", Always,
                  [](const TWorld& w) { return w.GameState != TGameState::Game; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The in-game menu still opens in the first steps of the fade to black; loading the save made
// there fades in over it.
TEST(LastLevelSave, TakenAsTheFadeToBlackBeganStillEndsTheGame) {
  LastLevel t;
  t.OpenTheExit();
  t.SetDown(kTeleport);
  for (int i = 0; i < 100 && t.w.LevelFinished == 0; ++i) t.host.Steps(1);
  ASSERT_LT(t.w.FadeSpeed, 0);
  ASSERT_LT(t.w.FadeColor.a, 0.1f);
  ASSERT_TRUE(SaveQuickSave(t.f));
  t.host.Steps(10);

  ASSERT_TRUE(LoadQuickSave(t.f));
  StartFade(t.f, {0, 0, 0, 1}, 0.05f); // as the level selection's saved-game entry does
  for (int i = 0; i < 600 && t.w.GameState == TGameState::Game; ++i) t.host.Steps(1);
  EXPECT_EQ(t.f.FrontEndState, TFrontEndState::Ending);
  EXPECT_EQ(t.w.Score, kStartLength * 500 + 1000);
}

} // namespace
