/*
 * Draws the main menu and checks what its buttons do and how they look. Drawing and input are one
 * pass: DrawMainMenu reads the pointer, the left button and the fade, acts on a hit, and draws the
 * buttons. ClickAt sets the pointer and the button before such a pass, and At reads a colour back,
 * both in virtual 800 x 600 coordinates. A click shows its effect in the form's state, the world's
 * fade, the host's recorded sounds and music, and the closed flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "../view_fixture.h"
#include "front_end_textures.h"
#include "game/form.h"
#include "game/short_string.h"
#include "presentation/screens/front_end.h"
#include "support/named_case.h"

namespace {

// The main menu drawn in the 400 x 300 window: one window pixel is two virtual pixels.
class MainMenu : public ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    host.World().GameState = TGameState::FrontEnd;
    f().FrontEndState = TFrontEndState::MainMenu;
    // The buttons ignore clicks while the fade has any alpha, so each test has to start with none.
    host.World().FadeColor = {0, 0, 0, 0};
    host.World().FadeSpeed = 0;
    // A best level above 1 enables Continue without a quick save on disk.
    f().Scores.BestLevel = 2;
    f().MusicOn = 1;
    host.WriteFile("gdata/music/Credits.ogg", {0});
    // Exit calls this callback; the test records the call instead of ending anything.
    view->Close = [this] { closed = true; };
  }
  Tvform& f() { return host.Form(); }
  // A click at a virtual point (even coordinates) during one drawing of the menu.
  void ClickAt(int32_t x, int32_t y) {
    // Halving turns virtual into window pixels, (300, 540) into (150, 270); an odd coordinate
    // would lose its half pixel. MouseLeft stays at 1 afterwards, like a button still held.
    mouseX = x / 2;
    mouseY = y / 2;
    f().MouseLeft = 1;
    DrawMainMenu(*view);
  }
  // The colour at a virtual point.
  std::array<int, 4> At(int32_t x, int32_t y) { return Pixel(x / 2, kHeight - 1 - y / 2); }

  bool closed = false;
};

using named_case::PrintTo;

struct TButtonCase {
  const char* Name;
  int32_t X, Y;
  int32_t WantState;
  bool WantClick, WantClosed;
  float WantFadeSpeed; // 0: no fade
};

// The points probe the hit areas: 16 is inside New game and 14 outside, one window pixel apart.
// TopScores changes the screen without a click sound, and Exit sounds and closes but leaves the
// state and the fade alone.
const TButtonCase kButtonCases[] = {
    {"NewGameLeftEdge", 16, 520, TFrontEndState::HeroSelection, true, false, 0.06f},
    {"NewGameBottomEdge", 188, 570, TFrontEndState::HeroSelection, true, false, 0.06f},
    {"LeftOfNewGame", 14, 540, TFrontEndState::MainMenu, false, false, 0},
    {"ContinueBesideNewGame", 196, 530, TFrontEndState::LevelSelection, true, false, 0.06f},
    {"ContinueUnderTopScoresPicture", 368, 530, TFrontEndState::LevelSelection, true, false, 0.06f},
    {"TopScoresPictureOnly", 544, 530, TFrontEndState::MainMenu, false, false, 0},
    {"TopScores", 400, 530, TFrontEndState::TopScores, false, false, 0.05f},
    {"Credits", 600, 530, TFrontEndState::FirstCreditsPage, true, false, 0.05f},
    {"Exit", 700, 540, TFrontEndState::MainMenu, true, true, 0},
    {"AboveTheButtons", 400, 500, TFrontEndState::MainMenu, false, false, 0},
};

class MainMenuButtons : public MainMenu, public ::testing::WithParamInterface<TButtonCase> {};

TEST_P(MainMenuButtons, Click) {
  const TButtonCase& c = GetParam();
  f().FrontEndValue = 0.7f;
  ClickAt(c.X, c.Y);
  EXPECT_EQ(f().FrontEndState, c.WantState);
  EXPECT_EQ(host.Sounds.size(), c.WantClick ? 1u : 0u);
  EXPECT_EQ(closed, c.WantClosed);
  // A change of screen starts covered, with the fade's alpha at 1, and sets MenuSlide to 1.
  if (c.WantFadeSpeed > 0) {
    EXPECT_FLOAT_EQ(host.World().FadeSpeed, c.WantFadeSpeed);
    EXPECT_FLOAT_EQ(host.World().FadeColor.a, 1);
    EXPECT_FLOAT_EQ(f().MenuSlide, 1);
  } else {
    // No fade may start when the menu stays, or it would block the next click.
    EXPECT_FLOAT_EQ(host.World().FadeColor.a, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, MainMenuButtons, ::testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MainMenu, NewGameResetsHeroAndName) {
  // Everything the button resets starts at another value, so a reset that did not happen would
  // show.
  ToShortString(host.World().PlayerName, "Typed");
  f().HeroShown = 4;
  f().HeroWanted = 5;
  f().ContinueMode = 1;
  f().FrontEndValue = 0.95f;
  ClickAt(100, 540);
  EXPECT_EQ(f().HeroShown, 1);
  EXPECT_EQ(f().HeroWanted, 1);
  EXPECT_EQ(FromShortString(host.World().PlayerName), f().Line(4));
  EXPECT_EQ(f().ContinueMode, 0);
  EXPECT_FLOAT_EQ(f().FrontEndValue, 0.95f); // the hero selection keeps it
}

TEST_F(MainMenu, ContinueSetsContinueMode) {
  ClickAt(300, 540);
  EXPECT_EQ(f().ContinueMode, 1);
}

TEST_F(MainMenu, CreditsStartFromDarkWithTheirMusic) {
  // Not zero, so the credits must set the value back to 0 themselves, while New game keeps it.
  f().FrontEndValue = 0.7f;
  ClickAt(600, 540);
  EXPECT_EQ(f().FrontEndValue, 0);
  ASSERT_EQ(host.Audio.StreamTracks.size(), 1u);
  EXPECT_TRUE(host.Audio.StreamTracks[0].ends_with("Credits.ogg"));
}

TEST_F(MainMenu, TopScoresSilencesTheMusic) {
  f().MusicPlayer = 1;
  ClickAt(450, 540);
  EXPECT_TRUE(host.Audio.StreamStopped);
  EXPECT_TRUE(host.Sounds.empty());
}

TEST_F(MainMenu, NoClickWithoutButtonOrDuringAFade) {
  // Window (50, 270) is virtual (100, 540), on New game, so the released button is the sole reason
  // that nothing happens.
  mouseX = 50;
  mouseY = 270;
  f().MouseLeft = 0;
  DrawMainMenu(*view);
  EXPECT_EQ(f().FrontEndState, TFrontEndState::MainMenu);
  // Even this faint rest of a fade blocks the click, though the button is now down.
  host.World().FadeColor.a = 0.01f;
  ClickAt(100, 540);
  EXPECT_EQ(f().FrontEndState, TFrontEndState::MainMenu);
  EXPECT_TRUE(host.Sounds.empty());
}

// One click acts once: its fade blocks the buttons drawn after it in the same frame.
TEST_F(MainMenu, HeldButtonActsOnceAcrossTheChange) {
  ClickAt(100, 540);
  ASSERT_EQ(f().FrontEndState, TFrontEndState::HeroSelection);
  // Just the state goes back; the alpha of 1 set by the first click stays, as nothing here
  // advances the fade. The second click is therefore ignored and the sound count stays at 1.
  f().FrontEndState = TFrontEndState::MainMenu;
  ClickAt(100, 540); // still held, the fade still covers the screen
  EXPECT_EQ(host.Sounds.size(), 1u);
}

struct TContinueCase {
  const char* Name;
  int32_t BestLevel;
  bool QuickSave;
  bool WantEnabled;
};

// Either condition is enough: a best level above 1, or a quick save on disk.
const TContinueCase kContinueCases[] = {
    {"FirstLevelOnly", 1, false, false},
    {"SecondLevelReached", 2, false, true},
    {"QuickSaveOnDisk", 1, true, true},
};

class MainMenuContinue : public MainMenu, public ::testing::WithParamInterface<TContinueCase> {};

TEST_P(MainMenuContinue, EnabledAndDrawn) {
  const TContinueCase& c = GetParam();
  f().Scores.BestLevel = c.BestLevel;
  // One byte will do, so the file's content does not decide whether the button is enabled.
  if (c.QuickSave) host.WriteFile("gdata/quick.vsv", {0});
  view->ContinueTexture = SolidTexture(128, 128, 128);
  EXPECT_EQ(ContinueEnabled(*view), c.WantEnabled);
  // Disabled: orange and never hovered; enabled and hovered: the picture as it is.
  mouseX = 150;
  mouseY = 270;
  DrawMainMenu(*view);
  // The orange tint multiplies the grey 128 by about 1, 0.7 and 0.1, which gives 128, 90 and 13.
  const std::array<int, 3> want =
      c.WantEnabled ? std::array<int, 3>{128, 128, 128} : std::array<int, 3>{128, 90, 13};
  EXPECT_TRUE(ColourNear(At(220, 560), want, 3));
  ClickAt(300, 540);
  EXPECT_EQ(f().FrontEndState,
            c.WantEnabled ? TFrontEndState::LevelSelection : TFrontEndState::MainMenu);
}

INSTANTIATE_TEST_SUITE_P(Continue, MainMenuContinue, ::testing::ValuesIn(kContinueCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MainMenu, HoveredButtonsAreWhiteOthersYellow) {
  view->NewGameTexture = SolidTexture(128, 128, 128);
  view->CreditsTexture = SolidTexture(128, 128, 128);
  mouseX = 50; // virtual (100, 540): New game
  mouseY = 270;
  f().MouseLeft = 0;
  DrawMainMenu(*view);
  // White leaves the grey texture as it is; yellow keeps red and green and takes the blue away.
  EXPECT_TRUE(ColourNear(At(60, 560), {128, 128, 128}, 3));
  EXPECT_TRUE(ColourNear(At(620, 560), {128, 128, 0}, 3));
}

// Half way through the slide the buttons are still invisible: the strip shows through.
TEST_F(MainMenu, ButtonsStayInvisibleEarlyInTheSlide) {
  view->MrTexture = SolidTexture(0, 0, 255);
  view->NewGameTexture = SolidTexture(128, 128, 128);
  f().MenuSlide = 0.5f;
  mouseX = mouseY = 0;
  DrawMainMenu(*view);
  EXPECT_TRUE(ColourNear(At(100, 580), {0, 0, 255}, 3));
  // The unhovered button is yellow, (128, 128, 0). At alpha 0.78 it gives 100 in red and green,
  // and the strip's blue 255 adds the remaining 0.22, which is 56.
  f().MenuSlide = 0.1f; // alpha 0.78, 10 pixels down
  DrawMainMenu(*view);
  EXPECT_TRUE(ColourNear(At(100, 560), {100, 100, 56}, 4));
}

} // namespace
