/*
 * Drives the form's keyboard, character and mouse handlers directly and checks what they leave
 * behind. The tests run on a headless host, whose form and world the handlers change through one
 * view, and which records sounds and audio streams for the tests to count. A test first puts the
 * game into a state, then sends input, then compares form, world and host. Cases that differ only
 * in numbers sit in tables that feed parameterised tests; sequences of several inputs have tests
 * of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/form.h"
#include "game/short_string.h"
#include "game/virtual_keys.h"
#include "presentation/input_handlers.h"
#include "presentation/view.h"
#include "support/host.h"
#include "support/named_case.h"

namespace {

class InputHandlers : public ::testing::Test {
protected:
  void SetUp() override {
    // Together with MusicOn, this file lets a case that returns to the main menu start its music,
    // which Check sees as one stream track.
    host.WriteFile("gdata/music/Menu.ogg", {0});
    f.MusicOn = 1;
    // A fade alpha of 0.1 already makes the handlers refuse Pause and Esc in play, so each test
    // starts with none and sets its own where it matters.
    w.FadeColor = {0, 0, 0, 0};
    w.FadeSpeed = 0;
  }
  void InFrontEnd(int32_t state, float value = 0) {
    w.GameState = TGameState::FrontEnd;
    f.FrontEndState = state;
    f.FrontEndValue = value;
  }
  std::string Name() const { return FromShortString(w.PlayerName); }
  void SetName(const std::string& name) { ToShortString(w.PlayerName, name); }
  // Counts exact name matches over everything the host has recorded. Each test has its own host,
  // so sounds of other tests don't add up here.
  int Count(const std::string& sound) const {
    return static_cast<int>(std::count(host.Sounds.begin(), host.Sounds.end(), sound));
  }

  // Must stay the first member: members are initialised in declaration order, and f, w and view
  // all refer to what the host owns.
  THeadlessHost host;
  Tvform& f = host.Form();
  TWorld& w = host.World();
  TView view{f};
};

using named_case::PrintTo;

// Pause and Esc during play.
struct TPlayKeyCase {
  const char* Name;
  uint16_t Key;
  uint8_t Paused, Menu;
  float FadeAlpha;
  uint8_t WantPaused, WantMenu;
  bool WantDing;
};

// The fade limit lies between 0.09, where Pause still works, and 0.1, where it is refused without
// a ding. Esc while paused is the odd case: it dings, yet the game stays paused and no menu opens.
const TPlayKeyCase kPlayKeyCases[] = {
    {"PausePauses", Vk::Pause, 0, 0, 0, 1, 0, true},
    {"PauseResumes", Vk::Pause, 1, 0, 0, 0, 0, true},
    {"PauseRefusedInMenu", Vk::Pause, 0, 1, 0, 0, 1, false},
    {"PauseRefusedInFade", Vk::Pause, 0, 0, 0.1f, 0, 0, false},
    {"PauseThroughFaintFade", Vk::Pause, 0, 0, 0.09f, 1, 0, true},
    {"EscOpensMenu", Vk::Escape, 0, 0, 0, 0, 1, true},
    {"EscClosesMenu", Vk::Escape, 0, 1, 0, 0, 0, true},
    {"EscWhilePausedOnlyDings", Vk::Escape, 1, 0, 0, 1, 0, true},
    {"EscRefusedInFade", Vk::Escape, 0, 0, 0.1f, 0, 0, false},
    {"EscThroughFaintFade", Vk::Escape, 0, 0, 0.05f, 0, 1, true},
    {"OtherKeyDoesNothing", Vk::A, 0, 0, 0, 0, 0, false},
};

class PlayKeys : public InputHandlers, public ::testing::WithParamInterface<TPlayKeyCase> {};

TEST_P(PlayKeys, KeyDown) {
  const TPlayKeyCase& c = GetParam();
  w.GameState = TGameState::Game;
  f.Paused = c.Paused;
  f.InGameMenu = c.Menu;
  w.FadeColor.a = c.FadeAlpha;
  FormKeyDown(view, c.Key);
  EXPECT_EQ(f.Paused, c.WantPaused);
  EXPECT_EQ(f.InGameMenu, c.WantMenu);
  EXPECT_EQ(Count("Ding"), c.WantDing ? 1 : 0);
}

// GoogleTest builds the test name from Name, so names must be unique within a table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Game, PlayKeys, ::testing::ValuesIn(kPlayKeyCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Keys and buttons on the front-end screens.
struct TScreenCase {
  const char* Name;
  int32_t State;
  float Value, FadeAlpha;
  int32_t WantState;
  float WantValue;     // NaN: not checked
  float WantFadeSpeed; // NaN: no fade started
  bool WantClick, WantMenuMusic;
};

// NaN equals nothing, itself included, so Check has to test for it with std::isnan rather than
// compare.
constexpr float kNone = NAN;

const TScreenCase kKeyCases[] = {
    {"EscLeavesHeroSelection", 11, 0.5f, 0, 5, kNone, 0.06f, true, false},
    {"EscLeavesScoreScreen", 9, 2.5f, 0, 5, 2.5f, 0.06f, true, false},
    {"EscLeavesScoreScreenDarkening", 10, 0.5f, 0, 5, kNone, 0.06f, true, false},
    {"EscLeavesLevelSelection", 14, 0, 0, 5, kNone, 0.06f, true, false},
    {"EscOnMainMenuDoesNothing", 5, 0, 0, 5, kNone, kNone, false, false},
    {"KeyDarkensScoreScreen", 9, 2.5f, 0, 10, 1, kNone, false, false},
    {"KeyDarkensScoreScreenFromBelowOne", 9, 0.5f, 0, 10, 0.5f, kNone, false, false},
    {"EscSkipsLogo", 1, 1.5f, 0, 2, 1, kNone, false, false},
    {"EscLeavesCredits", 103, 0.5f, 0, 5, kNone, 0.05f, false, true},
    {"KeyLeavesFirstCreditsPage", 101, 0.1f, 0, 5, kNone, 0.05f, false, true},
    {"KeyEndsScroll", 301, 60, 0, 301, 60, -0.001f, false, false},
    {"KeyBeforeFiftyIgnored", 301, 40, 0, 301, 40, kNone, false, false},
    {"KeyDuringFlashIgnored", 301, 60, 0.3f, 301, 60, kNone, false, false},
    {"KeyOnEndingPictureIgnored", 300, 20, 0, 300, 20, kNone, false, false},
};

// Buttons do less than keys: in state 301 at value 60 a button starts no fade, and it leaves the
// hero selection alone.
const TScreenCase kButtonCases[] = {
    {"ButtonDarkensScoreScreen", 9, 2.5f, 0, 10, 1, kNone, false, false},
    {"ButtonSkipsLogo", 1, 0.4f, 0, 2, 0.4f, kNone, false, false},
    {"ButtonLeavesCredits", 114, 1, 0, 5, kNone, 0.05f, false, true},
    {"ButtonKeepsEndingPicture", 300, 20, 0, 300, 20, kNone, false, false},
    {"ButtonKeepsScroll", 301, 60, 0, 301, 60, kNone, false, false},
    {"ButtonKeepsHeroSelection", 11, 0.5f, 0, 11, 0.5f, kNone, false, false},
    {"ButtonKeepsMainMenu", 5, 0, 0, 5, kNone, kNone, false, false},
};

class ScreenInput : public InputHandlers, public ::testing::WithParamInterface<TScreenCase> {
protected:
  void Check(const TScreenCase& c) {
    EXPECT_EQ(f.FrontEndState, c.WantState);
    if (!std::isnan(c.WantValue)) {
      EXPECT_FLOAT_EQ(f.FrontEndValue, c.WantValue);
    }
    // Without an expected fade, the alpha must still be what the case set; with one, only the
    // speed is compared, not the alpha.
    if (std::isnan(c.WantFadeSpeed)) {
      EXPECT_FLOAT_EQ(w.FadeColor.a, c.FadeAlpha);
    } else {
      EXPECT_FLOAT_EQ(w.FadeSpeed, c.WantFadeSpeed);
    }
    EXPECT_EQ(Count("Click"), c.WantClick ? 1 : 0);
    EXPECT_EQ(host.Audio.StreamTracks.size(), c.WantMenuMusic ? 1u : 0u);
  }
};

// Separate types give keys and buttons a suite each, so each table runs only through its own
// handler while Check is shared.
class ScreenKeys : public ScreenInput {};
class ScreenButtons : public ScreenInput {};

TEST_P(ScreenKeys, KeyDown) {
  const TScreenCase& c = GetParam();
  InFrontEnd(c.State, c.Value);
  w.FadeColor.a = c.FadeAlpha;
  // The case name picks the key: names beginning with "Esc" send Escape, the others send A.
  // Renaming a case can therefore change what it tests.
  const bool esc = std::string(c.Name).starts_with("Esc");
  FormKeyDown(view, esc ? Vk::Escape : Vk::A);
  Check(c);
}

TEST_P(ScreenButtons, MouseDown) {
  const TScreenCase& c = GetParam();
  InFrontEnd(c.State, c.Value);
  w.FadeColor.a = c.FadeAlpha;
  FormMouseDown(view, TButton::Right);
  Check(c);
  // The press was the right button, so the left button's flag must stay clear even when the press
  // changed the screen.
  EXPECT_EQ(f.MouseLeft, 0);
}

INSTANTIATE_TEST_SUITE_P(FrontEnd, ScreenKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.Name); });
INSTANTIATE_TEST_SUITE_P(FrontEnd, ScreenButtons, ::testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The credits page is left as usual; only the stream that the table's credits cases expect is
// absent.
TEST_F(InputHandlers, NoMenuMusicWhenMusicIsOff) {
  f.MusicOn = 0;
  InFrontEnd(105, 1);
  FormKeyDown(view, Vk::A);
  EXPECT_EQ(f.FrontEndState, TFrontEndState::MainMenu);
  EXPECT_TRUE(host.Audio.StreamTracks.empty());
}

// The arrows of the hero selection step only while the portraits agree, and wrap.
struct TArrowCase {
  const char* Name;
  uint16_t Key;
  int32_t Shown, Wanted;
  int32_t WantWanted;
  bool WantClick;
};

// Heroes run from 1 to 7, so Left from 1 gives 7 and Right from 7 gives 1. With 3 shown and 2
// wanted, Left is ignored: the wanted hero stays 2 and nothing clicks.
const TArrowCase kArrowCases[] = {
    {"LeftSteps", Vk::Left, 3, 3, 2, true},       {"LeftWraps", Vk::Left, 1, 1, 7, true},
    {"RightSteps", Vk::Right, 3, 3, 4, true},     {"RightWraps", Vk::Right, 7, 7, 1, true},
    {"LeftDuringFade", Vk::Left, 3, 2, 2, false}, {"RightDuringFade", Vk::Right, 3, 4, 4, false},
};

class HeroArrows : public InputHandlers, public ::testing::WithParamInterface<TArrowCase> {};

TEST_P(HeroArrows, KeyDown) {
  const TArrowCase& c = GetParam();
  InFrontEnd(TFrontEndState::HeroSelection, 0.2f);
  f.HeroShown = c.Shown;
  f.HeroWanted = c.Wanted;
  FormKeyDown(view, c.Key);
  EXPECT_EQ(f.HeroWanted, c.WantWanted);
  // An arrow changes only the wanted hero; the shown one must not jump with the key.
  EXPECT_EQ(f.HeroShown, c.Shown);
  EXPECT_EQ(Count("Click"), c.WantClick ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(HeroSelection, HeroArrows, ::testing::ValuesIn(kArrowCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InputHandlers, EnterConfirmsTheHeroShown) {
  InFrontEnd(TFrontEndState::HeroSelection, 1);
  f.HeroShown = 3;
  f.HeroWanted = 3;
  SetName("Ann");
  FormKeyDown(view, Vk::Left); // asks for 2; 3 is still shown
  FormKeyDown(view, Vk::Return);
  // Enter takes HeroShown, not HeroWanted, which the arrow has just moved to 2.
  EXPECT_EQ(w.Hero, 3);
  EXPECT_EQ(f.FrontEndState, TFrontEndState::Difficulty);
  EXPECT_EQ(Name(), "Ann");
  // One click from the arrow and one from Enter.
  EXPECT_EQ(Count("Click"), 2);
  EXPECT_FLOAT_EQ(w.FadeColor.a, 0); // no fade
}

TEST_F(InputHandlers, EnterWithEmptyNameTakesTheDefault) {
  InFrontEnd(TFrontEndState::HeroSelection, 1);
  f.HeroShown = 5;
  SetName("");
  FormKeyDown(view, Vk::Return);
  EXPECT_EQ(Name(), f.Line(4));
  EXPECT_EQ(w.Hero, 5);
}

// A HeroShown of 0 means no portrait to confirm: the click sounds, but the earlier hero 2 and the
// screen are kept.
TEST_F(InputHandlers, EnterWithoutAPortraitOnlyClicks) {
  InFrontEnd(TFrontEndState::HeroSelection, 1);
  f.HeroShown = 0;
  w.Hero = 2;
  FormKeyDown(view, Vk::Return);
  EXPECT_EQ(Count("Click"), 1);
  EXPECT_EQ(w.Hero, 2);
  EXPECT_EQ(f.FrontEndState, TFrontEndState::HeroSelection);
}

TEST_F(InputHandlers, BackspaceDeletesTheLastCharacter) {
  InFrontEnd(TFrontEndState::HeroSelection, 1);
  SetName("Vo");
  FormKeyDown(view, Vk::Back);
  EXPECT_EQ(Name(), "V");
  FormKeyDown(view, Vk::Back);
  // This third Backspace meets an empty name, which must stay empty.
  FormKeyDown(view, Vk::Back);
  EXPECT_EQ(Name(), "");
  // On another screen Backspace must leave the name alone.
  InFrontEnd(TFrontEndState::Difficulty, 1);
  SetName("Vo");
  FormKeyDown(view, Vk::Back);
  EXPECT_EQ(Name(), "Vo");
}

TEST_F(InputHandlers, TypingTheName) {
  InFrontEnd(TFrontEndState::HeroSelection, 1);
  SetName("");
  // Space, '-' and the control characters 8, 13 and 27 are dropped, while 255 is kept. Backspace
  // deletes through FormKeyDown, so character 8 must not remove the \xFF typed before it.
  for (uint8_t ch : {uint8_t('0'), uint8_t('A'), uint8_t(' '), uint8_t('-'), uint8_t(255),
                     uint8_t(8), uint8_t(13), uint8_t(27)})
    FormKeyPress(view, ch);
  EXPECT_EQ(Name(), std::string("0A\xFF"));
  // The name holds at most 15 characters: 'o' fills the last place.
  SetName("abcdefghijklmn"); // 14
  FormKeyPress(view, 'o');
  FormKeyPress(view, 'p'); // the sixteenth is ignored
  EXPECT_EQ(Name(), "abcdefghijklmno");
}

TEST_F(InputHandlers, TypingOnlyOnTheHeroSelection) {
  SetName("");
  InFrontEnd(TFrontEndState::Difficulty);
  FormKeyPress(view, 'A');
  // Front-end state alone is not enough: here it says hero selection, but the game is in play, so
  // the character is still refused.
  w.GameState = TGameState::Game;
  f.FrontEndState = TFrontEndState::HeroSelection;
  FormKeyPress(view, 'A');
  EXPECT_EQ(Name(), "");
}

TEST_F(InputHandlers, LeftButtonFlagFollowsTheButton) {
  InFrontEnd(TFrontEndState::MainMenu);
  FormMouseDown(view, TButton::Left);
  EXPECT_EQ(f.MouseLeft, 1);
  FormMouseUp(view, TButton::Right);
  EXPECT_EQ(f.MouseLeft, 1);
  // Held while leaving a screen.
  InFrontEnd(TFrontEndState::FirstCreditsPage);
  // The press both leaves the credits and sets the flag, which then lasts until the left button is
  // released.
  FormMouseDown(view, TButton::Left);
  EXPECT_EQ(f.FrontEndState, TFrontEndState::MainMenu);
  EXPECT_EQ(f.MouseLeft, 1);
  FormMouseUp(view, TButton::Left);
  EXPECT_EQ(f.MouseLeft, 0);
  w.GameState = TGameState::Game;
  FormMouseDown(view, TButton::Left);
  EXPECT_EQ(f.MouseLeft, 1);
}

// In the editor the characters go to the editor ("+" smooths more), never to the name.
TEST_F(InputHandlers, EditorTakesItsCharacters) {
  SetName("");
  // With the hero selection set underneath, a character that slipped past the editor would show up
  // in the name.
  f.FrontEndState = TFrontEndState::HeroSelection;
  f.SmoothPasses = 0;
  w.GameState = TGameState::LevelEditor;
  FormKeyPress(view, '+');
  FormKeyPress(view, 'A');
  EXPECT_EQ(f.SmoothPasses, 1);
  EXPECT_EQ(Name(), "");
  // Back in the front end, '+' must no longer reach the editor's smoothing count.
  w.GameState = TGameState::FrontEnd;
  FormKeyPress(view, '+');
  EXPECT_EQ(f.SmoothPasses, 1);
}

} // namespace
