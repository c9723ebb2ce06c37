/*
 * Checks the screen fade one step at a time, above all what happens to the game on the step where
 * its alpha passes 1. Each test puts a world into a state, such as a finished level, a beaten boss
 * or a dead creature, begins a fade with StartFade and calls UpdateFade. Every update subtracts
 * the speed from the alpha, so a negative speed darkens the screen and a positive one clears it.
 * The flags have to be set before the step that crosses 1, because that step acts on them. Scores,
 * lives, the next level, music and the new fade speed are then compared with worked values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "effect_fixture.h"
#include "game/fade.h"
#include "game/levels.h"
#include "game/scores.h"
#include "game/short_string.h"
#include "level_fixture.h"
#include "platform/byte_file.h"
#include "support/named_case.h"

namespace {

// Steps of a fade, in the fade's own float arithmetic, until the alpha passes 1 or reaches 0.
int StepsUntil(float alpha, float speed, bool out) {
  // The bound turns a fade that can't reach its end, such as one with speed 0, into -1 instead of
  // an endless loop.
  for (int step = 1; step < 100000; ++step) {
    // Only the lower end is clamped, so a fade in lands on exactly 0, while a fade out runs past
    // 1.
    alpha = std::max(alpha - speed, 0.0f);
    if (out ? alpha > 1 : alpha == 0) return step;
  }
  return -1;
}

} // namespace

TEST(Fade, AFadeInFromBlackClearsInTwentyStepsAndStaysClear) {
  TRuleWorld t;
  t.w.GameState = TGameState::FrontEnd;
  StartFade(t.f, {0, 0, 0, 1}, 0.05f);
  // A fade with a positive speed resets the slide to 1; the fade out in the next test leaves its
  // 0.5 alone.
  EXPECT_EQ(t.f.MenuSlide, 1.0f);
  int steps = 0;
  while (t.w.FadeColor.a > 0 && steps < 1000) {
    UpdateFade(t.f);
    ++steps;
  }
  EXPECT_EQ(steps, StepsUntil(1, 0.05f, false));
  EXPECT_EQ(steps, 20);
  UpdateFade(t.f);
  EXPECT_EQ(t.w.FadeColor.a, 0);
}

TEST(Fade, AFadeOutPassesOneOnItsTwentyFifthStep) {
  TRuleWorld t;
  t.w.GameState = TGameState::FrontEnd;
  t.f.MenuSlide = 0.5f;
  StartFade(t.f, {0, 0, 0, 0}, -0.04f);
  EXPECT_EQ(t.f.MenuSlide, 0.5f);
  int steps = 0;
  while (!(t.w.FadeColor.a > 1)) {
    UpdateFade(t.f);
    ++steps;
  }
  EXPECT_EQ(steps, 25);
  EXPECT_EQ(steps, StepsUntil(0, -0.04f, true));
  // Exactly 25 x 0.04 would be 1 and not yet above it. The rounding of 25 float additions ends
  // just over 1, which is why the 25th step already counts.
  EXPECT_EQ(t.w.FadeColor.a, 1.0000001f);
  for (int i = 0; i < 10; ++i) UpdateFade(t.f); // no upper limit
  EXPECT_GT(t.w.FadeColor.a, 1.3f);
}

// The speed is 0, so the alpha stays at the value under test and the threshold is checked without
// any drift.
TEST(Fade, OnlyAnAlphaAboveOneTenthClosesPauseAndMenu) {
  for (auto [alpha, closes] : {std::pair{0.05f, false}, {0.11f, true}}) {
    TRuleWorld t;
    t.f.Paused = 1;
    t.f.InGameMenu = 1;
    StartFade(t.f, {0, 0, 0, alpha}, 0);
    UpdateFade(t.f);
    EXPECT_EQ(t.f.Paused, closes ? 0 : 1) << alpha;
    EXPECT_EQ(t.f.InGameMenu, closes ? 0 : 1) << alpha;
  }
}

// A world on level 3 with 505 points, two lives and a dark screen one step from its transition.
// Tests set the flag they want and call UpdateFade once; those needing another fade start it again
// over this one.
class FadeEnd : public ::testing::Test {
protected:
  TRuleWorld t;
  std::vector<std::pair<int32_t, std::string>> pictures;

  void SetUp() override {
    // The pictures are recorded instead of loaded, so tests can check which index gets which path,
    // and that an ordinary level asks for none.
    t.f.Services.LoadEndingPicture = [this](int32_t i, const std::string& path) {
      pictures.emplace_back(i, path);
    };
    t.Body().Lives = 2;
    t.w.Level = 3;
    // Finishing level 3 loads level 4, so its files must exist before the step.
    WriteLevel(t.host, 4, FlatLevel());
    t.w.Score = 505;
    StartFade(t.f, {0, 0, 0, 1}, -0.04f); // passes 1 at the next step
  }
};

// The weights are 0.1, 0.3 and 1: 505 points become 50 from 50.5, 151 from 151.5, and 505. A new
// world for each difficulty keeps the score table empty, so each score takes place 1.
TEST_F(FadeEnd, GameOverWeighsTheScoreByDifficulty) {
  for (auto [difficulty, score] : {std::pair{0, 50}, {1, 151}, {2, 505}}) {
    TRuleWorld u;
    u.w.Difficulty = difficulty;
    u.w.Score = 505;
    u.w.GameOver = 1;
    u.Hero().Alive = 0;
    u.Body().Lives = -1;
    StartFade(u.f, {0, 0, 0, 1}, -0.04f);
    UpdateFade(u.f);
    EXPECT_EQ(u.w.Score, score) << difficulty;
    EXPECT_EQ(u.w.GameState, TGameState::FrontEnd);
    EXPECT_EQ(u.f.FrontEndState, TFrontEndState::ScoreScreen);
    EXPECT_EQ(u.f.FrontEndValue, 0);
    EXPECT_EQ(u.f.ScorePlace, 1); // the first score of an empty table
    EXPECT_EQ(u.f.Scores.Entries[0].Score, score);
    // The dead creature is respawned once more, which changes nothing but the lives.
    EXPECT_EQ(u.Body().Lives, -2);
    // With no lives left the respawn does not turn the fade round, unlike in
    // ADeadCreatureIsRespawned, where the speed becomes 0.05.
    EXPECT_FLOAT_EQ(u.w.FadeSpeed, -0.04f);
  }
}

TEST_F(FadeEnd, TheBossBonusStopsTheShake) {
  t.w.BossBeaten = 1;
  t.f.CameraShake = 1;
  UpdateFade(t.f);
  // The boss pays 10000 on top of the 505, even though LevelFinished is not set here.
  EXPECT_EQ(t.w.Score, 10505);
  EXPECT_EQ(t.f.CameraShake, 0);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, 0.02f);
}

TEST_F(FadeEnd, AFinishedLevelPaysAndFadesBackIn) {
  t.w.LevelFinished = 1;
  UpdateFade(t.f);
  EXPECT_EQ(t.w.Score, 1505);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, 0.02f);
  EXPECT_TRUE(pictures.empty());
  EXPECT_EQ(t.Body().Lives, 2);
}

// The two files differ in their start column, so StartX tells which was read: 40 is level 4, and
// 50 would mean that a level had been skipped.
TEST_F(FadeEnd, AFinishedLevelLoadsTheNextOne) {
  WriteLevel(t.host, 4, FlatLevel(2, 40));
  WriteLevel(t.host, 5, FlatLevel(2, 50));
  t.w.LevelFinished = 1;
  UpdateFade(t.f);
  EXPECT_EQ(t.w.Level, 4);
  EXPECT_EQ(t.w.Params().StartX, 40);
  EXPECT_EQ(t.w.LevelFinished, 0);
}

// Level 1 won on normal with 600 points while level 2 cannot start: the player is told why, then
// the game ends as at a game over, its score in the table and the best level the one it played.
TEST(FadeEndOfLevel, ANextLevelThatCannotStartEndsTheGameWithItsScore) {
  const struct {
    const char* Ext;
    bool Remove; // else cut short
    const char* Fault;
  } cases[] = {{".vlv", false, "is shorter than 262,468 bytes"}, {".vun", true, "is missing"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Ext);
    THeadlessHost host;
    Tvform& f = host.Form();
    TWorld& w = host.World();
    f.MusicOn = 1;
    for (const char* track : {"Track1", "Menu", "Gameover"})
      host.WriteFile(std::string("gdata/music/") + track + ".ogg", {1});
    // Both levels are written whole, then one file of level 2 is damaged, so the reported fault
    // can come from that file alone.
    WriteLevel(host, 1, FlatLevel());
    WriteLevel(host, 2, FlatLevel());
    const std::string damaged = LevelFilePath(f, 2, c.Ext);
    if (c.Remove)
      std::filesystem::remove(damaged);
    else
      std::filesystem::resize_file(damaged, 1000);
    LoadScores(f);
    w.Difficulty = 1;
    ToShortString(w.PlayerName, "Anna");
    StartNewGame(f);
    ASSERT_EQ(w.GameState, TGameState::Game);

    w.Score = 600;
    StartFade(f, {0, 0, 0, 0.02f}, -0.02f); // as the teleport ends a level
    w.LevelFinished = 1;
    // From 0.02 at 0.02 a step the alpha needs about 50 steps to pass 1, so 100 leaves room, and a
    // game that never ends fails the checks below instead of hanging.
    for (int step = 0; step < 100 && w.GameState == TGameState::Game; ++step) host.Steps(1);

    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0], "Cannot start level 2: \"" + damaged + "\" " + c.Fault + ".");
    EXPECT_EQ(w.GameState, TGameState::FrontEnd);
    EXPECT_EQ(f.FrontEndState, TFrontEndState::ScoreScreen);
    EXPECT_EQ(w.Score, 480); // (600 + 1000) x 0.3
    EXPECT_EQ(f.ScorePlace, 1);
    const std::vector<std::string>& tracks = host.Audio.StreamTracks;
    ASSERT_FALSE(tracks.empty());
    EXPECT_EQ(std::filesystem::path(tracks.back()).filename(), "Gameover.ogg");
    // The menu track must not start at all, not even briefly before the game over track.
    EXPECT_EQ(std::count_if(tracks.begin(), tracks.end(),
                            [](const std::string& t) { return t.ends_with("Menu.ogg"); }),
              0);

    std::vector<uint8_t> file;
    ASSERT_TRUE(ReadWholeFile(f.ExeDir + "gdata/scores.dat", file));
    TScores stored{};
    // The size is checked first because the bytes are copied straight over the struct; a shorter
    // file would make memcpy read past the buffer.
    ASSERT_EQ(file.size(), sizeof stored);
    std::memcpy(&stored, file.data(), sizeof stored);
    EXPECT_EQ(stored.BestLevel, 1);
    EXPECT_EQ(FromShortString(stored.Entries[0].Name), "Anna");
    EXPECT_EQ(stored.Entries[0].Score, 480);
    // An empty second entry shows that the score was entered once, not once for the failed level
    // and again for the game over.
    EXPECT_EQ(stored.Entries[1].Score, 0);
  }
}

using named_case::PrintTo;

// The name is more than a label: its beginning selects the setup in the test body, so a new case
// must start with GameOver or Ending, or it gets the way back to the menu.
struct FadeMusicCase {
  const char* name;
  bool musicOn;
  const char* track; // the track started, "" for none
};

class FadeMusic : public ::testing::TestWithParam<FadeMusicCase> {};

// Game over, the ending and the way back to the menu each start their own track.
TEST_P(FadeMusic, EachTransitionStartsItsTrack) {
  const FadeMusicCase& c = GetParam();
  TRuleWorld t;
  for (const char* name : {"Gameover.ogg", "Ending.ogg", "Menu.ogg"})
    t.host.WriteFile(std::string("gdata/music/") + name, {1, 2, 3});
  t.f.MusicOn = c.musicOn;
  const std::string which = c.name;
  if (which.starts_with("GameOver")) {
    t.w.GameOver = 1;
    t.Hero().Alive = 0;
    StartFade(t.f, {0, 0, 0, 1}, -0.04f);
  } else if (which.starts_with("Ending")) {
    t.w.Level = 14;
    t.w.LevelFinished = 1;
    StartFade(t.f, {0, 0, 0, 1}, -0.04f);
  } else {
    t.w.GameState = TGameState::FrontEnd;
    t.f.FrontEndState = TFrontEndState::Ending2;
    // 0.99 + 0.02 = 1.01, so a single update makes the transition.
    StartFade(t.f, {0, 0, 0, 0.99f}, -0.02f);
  }
  UpdateFade(t.f);
  const std::vector<std::string>& tracks = t.host.Audio.StreamTracks;
  if (*c.track) {
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0], (t.host.Dir() / "gdata/music" / c.track).string());
  } else {
    EXPECT_TRUE(tracks.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Transitions, FadeMusic,
                         ::testing::Values(FadeMusicCase{"GameOver", true, "Gameover.ogg"},
                                           FadeMusicCase{"GameOverSilent", false, ""},
                                           FadeMusicCase{"Ending", true, "Ending.ogg"},
                                           FadeMusicCase{"EndingSilent", false, ""},
                                           FadeMusicCase{"BackToTheMenu", true, "Menu.ogg"},
                                           FadeMusicCase{"BackToTheMenuSilent", false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FadeEnd, TheLastLevelShowsTheEnding) {
  t.w.Level = 14;
  t.w.LevelFinished = 1;
  t.w.BossBeaten = 1;
  UpdateFade(t.f);
  // Both rewards are paid in the same step: 505 + 10000 for the boss + 1000 for the level.
  EXPECT_EQ(t.w.Score, 11505);
  EXPECT_EQ(t.w.GameState, TGameState::FrontEnd);
  EXPECT_EQ(t.f.FrontEndState, TFrontEndState::Ending);
  EXPECT_EQ(t.w.FadeColor.a, 1);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, 0.02f); // the live creature turns 0.0001 into 0.02
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0].first, 0);
  EXPECT_EQ(pictures[2].first, 2);
  EXPECT_EQ(pictures[0].second, t.f.ExeDir + "gdata/textures/int/end.kvt");
  EXPECT_EQ(pictures[1].second, t.f.ExeDir + "gdata/textures/int/end2.kvt");
  EXPECT_EQ(pictures[2].second, t.f.ExeDir + "gdata/textures/int/thend.kvt");
}

// On level 14 the ending takes precedence over a death in the same step: no life is taken, with
// none or two left, and no game over is set.
TEST_F(FadeEnd, TheEndingIsNotLostToADeadCreature) {
  for (int32_t lives : {0, 2}) {
    TRuleWorld u;
    u.w.Level = 14;
    u.w.LevelFinished = 1;
    u.w.BossBeaten = 1;
    u.Hero().Alive = 0;
    u.Body().Lives = lives;
    StartFade(u.f, {1, 1, 1, 1}, -0.006f);
    UpdateFade(u.f);
    EXPECT_EQ(u.f.FrontEndState, TFrontEndState::Ending) << lives;
    EXPECT_EQ(u.w.GameOver, 0);
    EXPECT_EQ(u.Body().Lives, lives);
    EXPECT_FLOAT_EQ(u.w.FadeSpeed, 0.02f);
    // At 0.02 a step the alpha falls from 1 to 0 in about 50 steps; 60 make sure that it gets
    // there and stays.
    for (int i = 0; i < 60; ++i) UpdateFade(u.f);
    EXPECT_EQ(u.w.FadeColor.a, 0) << lives; // the ending picture shows
  }
}

// One life is paid, 2 to 1, and the fade restarts from full black at 0.05 a step.
TEST_F(FadeEnd, ADeadCreatureIsRespawned) {
  t.Hero().Alive = 0;
  UpdateFade(t.f);
  EXPECT_EQ(t.Body().Lives, 1);
  EXPECT_EQ(t.w.FadeColor.a, 1);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, 0.05f);
}

// The alpha goes 0.9, 0.94, 0.98, 1.02, so the first two updates must pay nothing and the third
// pays the 1000.
TEST_F(FadeEnd, ATransitionWaitsForTheAlphaToPassOne) {
  t.w.LevelFinished = 1;
  StartFade(t.f, {0, 0, 0, 0.9f}, -0.04f);
  UpdateFade(t.f);
  UpdateFade(t.f);
  EXPECT_EQ(t.w.Score, 505);
  UpdateFade(t.f);
  EXPECT_EQ(t.w.Score, 1505);
}

TEST(FadeEnding, TheEndOfTheEndingReturnsToTheMainMenu) {
  TRuleWorld t;
  t.w.GameState = TGameState::FrontEnd;
  t.f.FrontEndState = TFrontEndState::Ending2;
  StartFade(t.f, {0, 0, 0, 0.99f}, -0.02f);
  UpdateFade(t.f);
  EXPECT_EQ(t.f.FrontEndState, TFrontEndState::MainMenu);
  EXPECT_EQ(t.w.FadeColor.a, 1);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, 0.04f);
  EXPECT_EQ(t.f.MenuSlide, 1.0f);
}

// LevelFinished is set on purpose: in the front end it must pay nothing, and the fade keeps its
// speed.
TEST(FadeEnding, OtherFrontEndScreensAreLeftAlone) {
  TRuleWorld t;
  t.w.GameState = TGameState::FrontEnd;
  t.f.FrontEndState = TFrontEndState::Ending;
  t.w.LevelFinished = 1;
  StartFade(t.f, {0, 0, 0, 1}, -0.02f);
  UpdateFade(t.f);
  EXPECT_EQ(t.f.FrontEndState, TFrontEndState::Ending);
  EXPECT_EQ(t.w.Score, 0);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, -0.02f);
}

// A flash is refused while the running speed is negative, since replacing that fade would lose the
// transition waiting at its end. Over a fade in, with its positive speed, the flash takes both
// colour and speed.
TEST(Flash, NeverReplacesARunningFadeOut) {
  TRuleWorld t;
  StartFade(t.f, {0, 0, 0, 0.3f}, -0.04f);
  StartFlash(t.f, {0.5f, 1, 0.4f, 0.5f}, 0.1f);
  EXPECT_EQ(t.w.FadeColor.a, 0.3f);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, -0.04f);
  StartFade(t.f, {0, 0, 0, 0.3f}, 0.05f);
  StartFlash(t.f, {0.5f, 1, 0.4f, 0.5f}, 0.1f);
  EXPECT_EQ(t.w.FadeColor.a, 0.5f);
  EXPECT_FLOAT_EQ(t.w.FadeSpeed, 0.1f);
}
