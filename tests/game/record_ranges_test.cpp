/*
 * Checks how the game copes with numbers outside the range its rules expect. The first group
 * damages a freshly started level and compares the field name OutOfRangeField returns, an empty
 * string meaning that the record is in range. The second shows that counters without a bound stop
 * at the int32_t limits. The last feeds non-finite floats through the level readers, which refuse
 * a board, zero a body value or drop a bonus, so that what reaches the world stays finite.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/effects.h"
#include "game/game_step.h"
#include "game/level_exit.h"
#include "game/levels.h"
#include "game/record_ranges.h"
#include "hero_fixture.h"
#include "level_fixture.h"
#include "support/named_case.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A level start with a ball, a bonus and a shot in flight.
struct RangeHost : PlayHost {
  RangeHost() {
    TWorld& w = World();
    w.Level = 3;
    AddBall(w, 2, {31.5f, 2, 31.5f}, {0.01f, 0, 0}, 15);
    SpawnBonus(w, 2, {40, 40});
    // Has to be the last effect added, because Shot() takes the end of the list. Four effects are
    // there already, which makes it Items[5], the index the expected names below contain.
    AddEffect(w.Effects, TEffectKind::RedShot, {30, 2, 30}, {0, 0, 0}, {0.1f, 0, 0}, 37, 0,
              {1, 0.2f, 0.2f, 1}, 0.11f, 0);
  }
  TEffect& Shot() { return World().Effects.Items[World().Effects.Count]; }
};

using named_case::PrintTo;

struct RangeCase {
  const char* name;
  // Runs on a host that has just passed the range check, and may set several fields when the
  // verdict depends on more than one.
  std::function<void(RangeHost&)> set;
  const char* field; // "" when the record stays in range
};

class RecordRanges : public ::testing::TestWithParam<RangeCase> {};

} // namespace

TEST_P(RecordRanges, NamesTheFirstFieldOutOfRange) {
  RangeHost host;
  // The untouched level must pass first; otherwise a name returned below could come from the
  // fixture and not from the case's change.
  ASSERT_EQ(OutOfRangeField(host.World()), "");
  GetParam().set(host);
  EXPECT_EQ(OutOfRangeField(host.World()), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, RecordRanges,
    ::testing::Values(
        // The largest values the rules reach stay in range.
        RangeCase{"TeleportHeldOpen", [](RangeHost& h) { h.World().TeleportCounter = 40; }, ""},
        RangeCase{"ChargeAboveFull", [](RangeHost& h) { h.World().Charge[1] = 202; }, ""},
        RangeCase{"NeedleOpen", [](RangeHost& h) { h.World().ScalesNeedle = 37; }, ""},
        RangeCase{"LifeZeroParticleAgesOn",
                  [](RangeHost& h) {
                    // Life 0 is what makes this Age acceptable. With Life left as the fixture sets
                    // it, the same Age is out of range, as EffectAgeMax shows.
                    h.Shot().Life = 0;
                    h.Shot().Age = kMax;
                  },
                  ""},
        RangeCase{"OrbitAge", [](RangeHost& h) { h.World().Effects.Items[1].Age = 359; }, ""},
        RangeCase{"ThirdFlakePicture",
                  [](RangeHost& h) {
                    // Extra is judged here as a snow picture number, so the kind is changed
                    // together with it; SnowFlakePicture does the same with a value far too large.
                    h.Shot().Kind = TEffectKind::Snow;
                    h.Shot().Extra = 3;
                  },
                  ""},
        RangeCase{"LongestTongue", [](RangeHost& h) { h.Hero().TongueMax = 45; }, ""},
        // A dead creature that blasts and shots go on hitting, lying on the scales.
        RangeCase{"CorpseUnderFireOnTheScales",
                  [](RangeHost& h) {
                    // A count well below zero is legal here, while SegmentCountMin's kMin is not,
                    // so the lower limit has to leave room for hits on a corpse. The needle's
                    // limit is tight: 0 passes and -1 fails.
                    h.World().Bodies[1].SegmentCount = -40;
                    h.World().ScalesNeedle = 0;
                  },
                  ""},
        // Counters from a damaged quick save.
        RangeCase{"TeleportCounterMax", [](RangeHost& h) { h.World().TeleportCounter = kMax; },
                  "TeleportCounter"},
        RangeCase{"TeleportCounter41", [](RangeHost& h) { h.World().TeleportCounter = 41; },
                  "TeleportCounter"},
        RangeCase{"PowerTimeMin", [](RangeHost& h) { h.World().PowerTime[1] = kMin; },
                  "PowerTime[1]"},
        RangeCase{"AbilityTimeMin", [](RangeHost& h) { h.World().AbilityTime[1] = kMin; },
                  "AbilityTime[1]"},
        RangeCase{"BallFreezeTimeMin", [](RangeHost& h) { h.World().BallFreezeTime = kMin; },
                  "BallFreezeTime"},
        RangeCase{"FreezeDelay", [](RangeHost& h) { h.World().FreezeDelay[5] = 89; },
                  "FreezeDelay[5]"},
        RangeCase{"Charge", [](RangeHost& h) { h.World().Charge[1] = 203; }, "Charge[1]"},
        RangeCase{"FinaleCountdownMin", [](RangeHost& h) { h.World().FinaleCountdown = kMin; },
                  "FinaleCountdown"},
        RangeCase{"TongueMax", [](RangeHost& h) { h.Hero().TongueMax = kMax; },
                  "Units[1].TongueMax"},
        RangeCase{"ScalesNeedleMin", [](RangeHost& h) { h.World().ScalesNeedle = kMin; },
                  "ScalesNeedle"},
        RangeCase{"ScalesNeedleNegative", [](RangeHost& h) { h.World().ScalesNeedle = -1; },
                  "ScalesNeedle"},
        RangeCase{"SegmentCountMin", [](RangeHost& h) { h.World().Bodies[1].SegmentCount = kMin; },
                  "Bodies[1].SegmentCount"},
        RangeCase{"EffectAgeMax", [](RangeHost& h) { h.Shot().Age = kMax; },
                  "Effects.Items[5].Age"},
        RangeCase{"OrbitAgePastTurn", [](RangeHost& h) { h.World().Effects.Items[2].Age = 360; },
                  "Effects.Items[2].Age"},
        RangeCase{"SnowFlakePicture",
                  [](RangeHost& h) {
                    h.Shot().Kind = TEffectKind::Snow;
                    // Finite and still below the int32_t maximum of about 2.147e9, so neither a
                    // finiteness test nor a failed conversion would catch it; the picture number
                    // itself has to be bounded.
                    h.Shot().Extra = 2.1e9f;
                  },
                  "Effects.Items[5].Extra"},
        RangeCase{"EffectLifeNegative", [](RangeHost& h) { h.Shot().Life = -1; },
                  "Effects.Items[5].Life"},
        // Floats that are not finite.
        RangeCase{"GravityNaN", [](RangeHost& h) { h.World().Params().Gravity = kNaN; },
                  "Params.Gravity"},
        RangeCase{"FrictionNaN", [](RangeHost& h) { h.World().Params().Friction = kNaN; },
                  "Params.Friction"},
        RangeCase{"TeleportPosInf", [](RangeHost& h) { h.World().Params().TeleportPos.y = kInf; },
                  "Params.TeleportPos"},
        RangeCase{"HeroPosNaN", [](RangeHost& h) { h.Hero().Pos.y = kNaN; }, "Units[1].Pos"},
        RangeCase{"SegmentFall", [](RangeHost& h) { h.Body().Segment(25).VelY = -kInf; },
                  "Bodies[1].Segments"},
        RangeCase{"BallVel", [](RangeHost& h) { h.World().Balls[1].Vel.z = kNaN; }, "Balls[1].Vel"},
        RangeCase{"Shark", [](RangeHost& h) { h.World().Sharks[19].Wobble = kNaN; }, "Sharks[19]"},
        RangeCase{"BonusColor", [](RangeHost& h) { h.World().Bonuses[1].Color.g = kNaN; },
                  "Bonuses[1].Color"},
        RangeCase{"ShotPos", [](RangeHost& h) { h.Shot().Pos.x = kNaN; }, "Effects.Items[5].Pos"},
        RangeCase{"Camera", [](RangeHost& h) { h.World().CameraRot.y = kInf; }, "Camera"},
        RangeCase{"FadeSpeed", [](RangeHost& h) { h.World().FadeSpeed = kNaN; }, "FadeSpeed"}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

TEST(SaturatingAdd, StopsAtTheLimits) {
  EXPECT_EQ(SaturatingAdd(5, -7), -2);
  EXPECT_EQ(SaturatingAdd(kMax, 1), kMax);
  EXPECT_EQ(SaturatingAdd(kMax - 1, 1200), kMax);
  EXPECT_EQ(SaturatingAdd(kMin, -1), kMin);
  // Operands of opposite sign can't overflow, so even the two extremes give their exact sum.
  EXPECT_EQ(SaturatingAdd(kMax, kMin), -1);
}

// The counters the rules count without a bound stop at the limits instead of wrapping.
TEST(UnboundedCounters, TheCountdownRunsOutFromTheLowestValue) {
  PlayHost host;
  host.Body().TimeLeft = kMin;
  host.Body().Invulnerability = 0;
  UpdateGameStep(host.Form());
  // A plain decrement would wrap from kMin to kMax and give the creature a nearly endless
  // countdown; staying at kMin keeps the time run out, and the creature dies.
  EXPECT_EQ(host.Body().TimeLeft, kMin);
  EXPECT_EQ(host.Hero().Alive, 0);
}

TEST(UnboundedCounters, ScoreAndTimeFromABonusStopAtTheTop) {
  PlayHost host;
  TWorld& w = host.World();
  // Score and time both start 10 below the top, so a bonus worth more than 10 of each would
  // overflow a plain sum.
  w.Score = kMax - 10;
  host.Body().TimeLeft = kMax - 10;
  SpawnBonus(w, 2, {30, 30}); // time, under the creature
  CollectBonuses(host.Form());
  // Shows that the bonus really was collected, so that the two limits below were reached through
  // it.
  EXPECT_EQ(w.BonusCount, 0);
  EXPECT_EQ(w.Score, kMax);
  EXPECT_EQ(host.Body().TimeLeft, kMax);
}

TEST(UnboundedCounters, LivesFromTheLowestValueEndTheGame) {
  PlayHost host;
  host.Body().Lives = kMin;
  RespawnHero(host.Form());
  // Taking one more life from kMin must not wrap to kMax, which would read as plenty of lives and
  // let the game go on.
  EXPECT_EQ(host.Body().Lives, kMin);
  EXPECT_EQ(host.World().GameOver, 1);
}

TEST(UnboundedCounters, AParticleOfLifeZeroAgesOnAtTheTop) {
  PlayHost host;
  TEffectList& list = host.World().Effects;
  // Placed on the creature and without velocity, because the effect pass removes a particle
  // outside the creature's reach whatever its age.
  AddEffect(list, TEffectKind::Glow, host.Hero().Pos, {0, 0, 0}, {0, 0, 0}, 0, 0, {1, 1, 1, 1},
            0.1f, 0);
  list.Items[1].Age = kMax;
  UpdateEffects(host.Form(), list);
  ASSERT_EQ(list.Count, 1);
  EXPECT_EQ(list.Items[1].Age, kMax);
}

namespace {

// One float of an otherwise good board is overwritten with value, and the level is then loaded at
// the given difficulty.
struct BoardParamCase {
  const char* name;
  size_t offset; // in the board file
  float value;
  int32_t difficulty;
};

class NonFiniteLevel : public ::testing::TestWithParam<BoardParamCase> {};

} // namespace

// A board whose parameters are not finite is refused like a missing level: the main menu, and
// the game there was stays as it was.
TEST_P(NonFiniteLevel, IsRefusedLikeAMissingLevel) {
  const BoardParamCase& c = GetParam();
  THeadlessHost host;
  Tvform& f = host.Form();
  TWorld& w = host.World();
  w.Difficulty = c.difficulty;
  w.Hero = 1;
  TLevelDescription level = FlatLevel();
  WriteLevel(host, 2, level);
  // Level 3 is first written complete, and then its board alone is replaced. The damaged parameter
  // is thus the one thing that can make the load fail, and not an absent file.
  WriteLevel(host, 3, level);
  std::vector<uint8_t> board = LevelBoardBytes(level);
  std::memcpy(board.data() + c.offset, &c.value, sizeof c.value);
  host.WriteFile("gdata/levels/level3.vlv", board);
  ASSERT_TRUE(LoadLevel(f, 2));
  w.GameState = 1;
  // A mark made after level 2 was loaded. It survives only if the refused load leaves the unit
  // records alone, so the board has to be judged before anything in the world is overwritten.
  w.Units[2].Pos.x = 77;

  EXPECT_FALSE(LoadLevel(f, 3));
  // The state moves from 1, set above, to 2 with FrontEndState 5, which is the main menu.
  EXPECT_EQ(w.GameState, 2);
  EXPECT_EQ(f.FrontEndState, 5);
  EXPECT_EQ(w.Level, 2);
  EXPECT_EQ(w.Units[2].Pos.x, 77);
  // Both values are level 2's own. A loader that copied the parameters first and checked them
  // afterwards would leave the damaged one here.
  EXPECT_EQ(w.Params().Gravity, 1);
  EXPECT_EQ(w.Params().Friction, 0.9f);
  EXPECT_EQ(OutOfRangeField(w), "");
}

// Friction at 262436 and Gravity four bytes further on are each tried at two difficulties, since
// the refusal must not depend on the difficulty chosen. The remaining cases damage one float of a
// colour or a position.
INSTANTIATE_TEST_SUITE_P(Params, NonFiniteLevel,
                         ::testing::Values(BoardParamCase{"GravityEasy", 262440, kNaN, 0},
                                           BoardParamCase{"GravityHard", 262440, kNaN, 2},
                                           BoardParamCase{"FrictionHard", 262436, kNaN, 2},
                                           BoardParamCase{"FrictionNormal", 262436, -kInf, 1},
                                           BoardParamCase{"DayColor", 262408, kInf, 0},
                                           BoardParamCase{"ScalesPos", 262448, kNaN, 0},
                                           BoardParamCase{"TeleportPos", 262464, kNaN, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFiles, BodyFloatsThatAreNotFiniteReadAsZero) {
  TLevelDescription level = FlatLevel();
  // Makes room for every unit slot, so that Bodies[40] below exists.
  level.Bodies.resize(kUnitSlots);
  level.Bodies[1].Segment(25).VelY = kNaN;
  level.Bodies[1].Segment(3).Pos.y = kInf;
  level.Bodies[1].Segment(4).Scale = 0.75f;
  level.Bodies[40].Invulnerability = kNaN;
  THeadlessHost host;
  TWorld& w = host.World();
  // Unlike a board, a unit file with such floats is still accepted: the damaged values become 0,
  // and a finite one such as the Scale of 0.75 comes through unchanged.
  ASSERT_TRUE(ReadUnitFile(w, LevelUnitBytes(level)));
  EXPECT_EQ(w.Bodies[1].Segment(25).VelY, 0);
  EXPECT_EQ(w.Bodies[1].Segment(3).Pos.y, 0);
  EXPECT_EQ(w.Bodies[1].Segment(4).Scale, 0.75f);
  EXPECT_EQ(w.Bodies[40].Invulnerability, 0);
}

TEST(LevelFiles, BonusesWhoseColourIsNotFiniteAreDropped) {
  TLevelDescription level = FlatLevel();
  level.Bonuses = {LevelBonus(6, 20.5f, 20.5f), LevelBonus(6, 21.5f, 21.5f)};
  level.Bonuses[0].Color = {0.5f, kNaN, 0.5f, 1};
  THeadlessHost host;
  TWorld& w = host.World();
  ReadBonusFile(w, LevelBonusBytes(level));
  // The damaged bonus comes first in the file, so the survivor must move up to slot 1 without
  // leaving a gap; its x of 21.5 tells it from the dropped one at 20.5.
  ASSERT_EQ(w.BonusCount, 1);
  EXPECT_EQ(w.Bonuses[1].Pos.x, 21.5f);
}
