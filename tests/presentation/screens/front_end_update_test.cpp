/*
 * Drives UpdateFrontEnd over a headless form and checks what each step does to the state, its
 * value, the fade, the music and the sounds. The table test prepares one state and takes exactly
 * one step, which pins the increments and turning points. The timeline tests enter a sequence with
 * Start and let StepsInState run it from state to state, so a value left behind by one state
 * carries into the next. The step reads and writes only shared form and world fields here, so a
 * test must set them before it steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/form.h"
#include "presentation/screens/front_end.h"
#include "presentation/view.h"
#include "support/host.h"
#include "support/named_case.h"

namespace {

// The front end's steps over a headless form, with every music track on disk.
class FrontEndStep : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* track : {"Menu", "Credits"})
      host.WriteFile(std::string("gdata/music/") + track + ".ogg", {0});
    f.MusicOn = 1;
    w.GameState = TGameState::FrontEnd;
    // A clear, still fade is the neutral start: with alpha above 0 the ending picture, for one,
    // holds its value until the fade has run out.
    w.FadeColor = {0, 0, 0, 0};
    w.FadeSpeed = 0;
  }
  void Start(int32_t state, float value) {
    f.FrontEndState = state;
    f.FrontEndValue = value;
  }
  // Steps until the state changes; the number of steps taken.
  int StepsInState(int limit = 100000) {
    // The starting state is remembered because the step itself changes it. The limit ends the loop
    // for a state that never moves on, and the caller's next check of the state then fails instead
    // of the test hanging.
    const int32_t state = f.FrontEndState;
    int n = 0;
    while (f.FrontEndState == state && n < limit) {
      UpdateFrontEnd(view);
      ++n;
    }
    return n;
  }
  bool PlayedMenuMusic() const {
    return !host.Audio.StreamTracks.empty() && host.Audio.StreamTracks.back().ends_with("Menu.ogg");
  }

  // The references and the view are built from the host, so it must stay declared before them.
  THeadlessHost host;
  Tvform& f = host.Form();
  TWorld& w = host.World();
  TView view{f};
};

using named_case::PrintTo;

struct TStepCase {
  const char* Name;
  int32_t State;
  float Value;
  // Each step takes FadeSpeed off the alpha: 0.5 at speed 0.1 becomes 0.4. A negative speed
  // therefore darkens the screen.
  float FadeAlpha, FadeSpeed;
  // After one step; NaN: not checked.
  int32_t WantState;
  float WantValue;
  float WantAlpha, WantSpeed;
  bool WantMenuMusic;
  const char* WantSound;
};

// NaN is unequal even to itself, so a field holding it has to be tested with std::isnan, not with
// ==.
constexpr float kAny = NAN;

// Many rows start just short of a turning point, so that a single step crosses it. In
// LogoTurnsToDarkening 1.795 rises by 0.01 to 1.805 and state 1 becomes 2. In
// EndingPictureFadeRunsFirst alpha 0.05 less 0.1 stops at 0, and the same step already moves the
// value from 10 to 10.1.
const TStepCase kStepCases[] = {
    {"LogoBrightens", 1, 0.5f, 0, 0, 1, 0.51f, kAny, kAny, false, ""},
    {"LogoTurnsToDarkening", 1, 1.795f, 0, 0, 2, 1.805f, kAny, kAny, false, ""},
    {"LogoDarkens", 2, 1.0f, 0, 0, 2, 0.99f, kAny, kAny, false, ""},
    {"LogoEnds", 2, 0.005f, 0, 0, 3, kAny, kAny, kAny, false, ""},
    {"PauseStartsMenuMusic", 3, 0, 0, 0, 4, kAny, 0, 0, true, ""},
    {"PauseStartsFadeIn", 4, 0, 0, 0, 5, kAny, 1, 0.02f, false, ""},
    {"MainMenuTurnsFadeOutIntoFadeIn", 5, 0, 0.5f, -0.03f, 5, kAny, 0.53f, 0.03f, false, ""},
    {"ScoreScreenBrightens", 9, 3.795f, 0, 0, 10, kAny, kAny, kAny, false, ""},
    {"ScoreScreenEnds", 10, 0.005f, 0, 0, 5, kAny, 1, 0.06f, true, ""},
    {"CreditsPageBrightens", 101, 1.0f, 0, 0, 101, 1.0066f, kAny, kAny, false, ""},
    {"CreditsPageDarkens", 101, 1.795f, 0, 0, 102, kAny, kAny, kAny, false, ""},
    {"CreditsNextPage", 102, 0.005f, 0, 0, 103, kAny, 0, kAny, false, ""},
    {"CreditsLastPageEnds", 114, 0.005f, 0, 0, 5, kAny, 1, 0.05f, true, ""},
    {"DifficultyOnlyFades", 13, 0.7f, 0.5f, 0.1f, 13, 0.7f, 0.4f, kAny, false, ""},
    {"LevelSelectionOnlyFades", 14, 0.7f, 0.5f, 0.1f, 14, 0.7f, 0.4f, kAny, false, ""},
    {"EndingPictureWaitsForFade", 300, 10, 0.5f, 0.1f, 300, 10, 0.4f, kAny, false, ""},
    {"EndingPictureFadeRunsFirst", 300, 10, 0.05f, 0.1f, 300, 10.1f, 0, kAny, false, ""},
    {"EndingPictureToScroll", 300, 29.95f, 0, 0, 301, 30.05f, 1, 0.01f, false, "Camera"},
    {"EndingScrollRunsDuringFade", 301, 100, 0.5f, 0.01f, 301, 100.5f, 0.49f, kAny, false, ""},
    {"EndingScrollFinalFade", 301, 1899.8f, 0, 0, 301, 1900.3f, 0.001f, -0.001f, false, ""},
    {"EndingScrollFinalFadeWaits", 301, 1899.8f, 0.5f, 0.01f, 301, kAny, 0.49f, 0.01f, false, ""},
    {"UnknownStateDoesNothing", 7, 0.5f, 0.5f, 0.1f, 7, 0.5f, 0.5f, 0.1f, false, ""},
};

// FrontEndStep is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class FrontEndStepTable : public FrontEndStep, public ::testing::WithParamInterface<TStepCase> {};

TEST_P(FrontEndStepTable, OneStep) {
  const TStepCase& c = GetParam();
  Start(c.State, c.Value);
  w.FadeColor.a = c.FadeAlpha;
  w.FadeSpeed = c.FadeSpeed;
  UpdateFrontEnd(view);
  EXPECT_EQ(f.FrontEndState, c.WantState);
  if (!std::isnan(c.WantValue)) {
    EXPECT_NEAR(f.FrontEndValue, c.WantValue, 1e-4);
  }
  if (!std::isnan(c.WantAlpha)) {
    EXPECT_NEAR(w.FadeColor.a, c.WantAlpha, 1e-5);
  }
  if (!std::isnan(c.WantSpeed)) {
    EXPECT_FLOAT_EQ(w.FadeSpeed, c.WantSpeed);
  }
  // Checked in both directions: a row that wants no menu music fails if the step starts it.
  EXPECT_EQ(PlayedMenuMusic(), c.WantMenuMusic);
  if (*c.WantSound)
    EXPECT_EQ(host.Sounds, std::vector<std::string>{c.WantSound});
  else
    EXPECT_TRUE(host.Sounds.empty());
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(States, FrontEndStepTable, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FrontEndStep, MenuSlideEasesOutInEveryState) {
  for (int32_t state : {1, 5, 7, 13, 301}) {
    Start(state, 0);
    // Set anew for each state, since the step shrinks it to 0.84 of its size.
    f.MenuSlide = 1;
    UpdateFrontEnd(view);
    EXPECT_FLOAT_EQ(f.MenuSlide, 0.84f) << state;
  }
  f.MenuSlide = 0.0011f; // 0.000924 after the step
  UpdateFrontEnd(view);
  // A tiny remainder snaps to exactly 0, hence the exact comparison.
  EXPECT_EQ(f.MenuSlide, 0);
}

// 180 steps up and 180 down (one and two more from the float sums), one step each for the two
// pauses, then the menu fades in.
TEST_F(FrontEndStep, LogoSplashTimeline) {
  Start(1, 0);
  EXPECT_EQ(StepsInState(), 181);
  EXPECT_EQ(f.FrontEndState, 2);
  EXPECT_EQ(StepsInState(), 182);
  EXPECT_EQ(f.FrontEndState, 3);
  EXPECT_EQ(StepsInState(), 1);
  EXPECT_TRUE(PlayedMenuMusic());
  // The frame timer is off between the two pauses and is on after the step that leaves state 4.
  EXPECT_FALSE(f.FPStimerEnabled);
  EXPECT_EQ(StepsInState(), 1);
  EXPECT_EQ(f.FrontEndState, TFrontEndState::MainMenu);
  EXPECT_TRUE(f.FPStimerEnabled);
  EXPECT_FLOAT_EQ(w.FadeColor.a, 1);
}

TEST_F(FrontEndStep, LogoMusicOnlyWhenMusicIsOn) {
  f.MusicOn = 0;
  Start(3, 0);
  UpdateFrontEnd(view);
  EXPECT_EQ(f.FrontEndState, 4);
  // No track of any kind may start, yet the state has still moved on to 4.
  EXPECT_TRUE(host.Audio.StreamTracks.empty());
}

// Each page brightens and darkens for 273 steps; the last returns to the menu.
TEST_F(FrontEndStep, CreditsTimeline) {
  Start(TFrontEndState::FirstCreditsPage, 0);
  for (int32_t state = 101; state <= 114; ++state) {
    // Stops at the first wrong state, as the counts after it would belong to other states.
    ASSERT_EQ(f.FrontEndState, state);
    const int n = StepsInState();
    // Rising by 0.0066 a step, 1.8 takes 272.7 steps, so 273; the band allows one step of float
    // drift either way.
    EXPECT_GE(n, 272) << state;
    EXPECT_LE(n, 274) << state;
  }
  EXPECT_EQ(f.FrontEndState, TFrontEndState::MainMenu);
  EXPECT_TRUE(PlayedMenuMusic());
  // The speed tells which way the menu was reached: 0.05 from the credits, 0.06 from the score
  // screen, 0.04 from the ending.
  EXPECT_FLOAT_EQ(w.FadeSpeed, 0.05f);
}

TEST_F(FrontEndStep, ScoreScreenTimeline) {
  Start(TFrontEndState::ScoreScreen, 0);
  const int up = StepsInState();
  EXPECT_GE(up, 633);
  EXPECT_LE(up, 634);
  EXPECT_EQ(f.FrontEndState, TFrontEndState::ScoreScreen2);
  // Only runs the darkening to its end; its length is not checked.
  StepsInState();
  EXPECT_EQ(f.FrontEndState, TFrontEndState::MainMenu);
}

// Picture for 300 steps once the screen is clear (the float sum passes 30 there), the white flash,
// the scroll to 1900, the final fade of 1000 steps, then the main menu.
TEST_F(FrontEndStep, EndingTimeline) {
  Start(TFrontEndState::Ending, 0);
  EXPECT_EQ(StepsInState(), 300);
  EXPECT_EQ(f.FrontEndState, TFrontEndState::Ending2);
  EXPECT_GT(f.FrontEndValue, 30);
  EXPECT_LT(f.FrontEndValue, 30.2f);
  EXPECT_EQ(host.Sounds, std::vector<std::string>{"Camera"});
  const int scroll = StepsInState();
  // From 30 to 1900 at 0.5 a step is 3740 steps, then alpha climbs from 0 to 1 by 0.001 in 1000
  // more. The white flash adds none, because the scroll runs on beneath it.
  EXPECT_GE(scroll, 3740 + 1000);
  EXPECT_LE(scroll, 3742 + 1001);
  EXPECT_EQ(f.FrontEndState, TFrontEndState::MainMenu);
  EXPECT_TRUE(PlayedMenuMusic());
  EXPECT_FLOAT_EQ(w.FadeSpeed, 0.04f);
}

} // namespace
