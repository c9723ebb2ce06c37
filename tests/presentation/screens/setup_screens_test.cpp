/*
 * Tests the screens a player passes through before play: level choice, hero and name, difficulty,
 * and resuming a saved game. Entry places and hit rectangles are checked as plain numbers. The
 * handlers are called directly on a headless form, with sounds and loading screens counted to show
 * which calls took effect. The drawing tests render a frame and read pixels back, or place the
 * pointer and mouse button and let the draw call handle the click.
 */
#include "presentation/screens/setup_screens.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/saves.h"
#include "game/short_string.h"
#include "presentation/view.h"
#include "screen_text_support.h"
#include "support/host.h"

namespace {

// X and Y are percentages of the width, while Hit is in pixels of an 800 x 600 screen. Level 1
// starts at 35 - 9.86 = 25.14, which is 201 after the fraction is dropped.
struct EntryCase {
  int32_t Level;
  double X, Y;
  TMenuRect Hit;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the case.
void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << "level " << c.Level;
}

class LevelEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(LevelEntryTest, PlaceAndHitRectangle) {
  const EntryCase& c = GetParam();
  THeadlessHost host;
  const TTextEntry e = LevelEntry(host.Form(), c.Level);
  EXPECT_NEAR(e.X, c.X, 1e-9);
  EXPECT_DOUBLE_EQ(e.Y, c.Y);
  EXPECT_EQ(e.Hit.Left, c.Hit.Left);
  EXPECT_EQ(e.Hit.Top, c.Hit.Top);
  EXPECT_EQ(e.Hit.Right, c.Hit.Right);
  EXPECT_EQ(e.Hit.Bottom, c.Hit.Bottom);
}

// Odd levels stand in the left column around 35, even ones in the right around 65, and each pair
// moves down by 5.5. Level 9 is in the fifth row: 20.5 + 4 * 5.5 = 42.5.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelEntryTest,
    ::testing::Values(EntryCase{1, 35 - 7 * 3.1 / 2.2, 20.5, {201, 224, 358, 249}},
                      EntryCase{2, 65 - 7 * 3.1 / 2.2, 20.5, {441, 224, 598, 249}},
                      EntryCase{9, 35 - 7 * 3.1 / 2.2, 42.5, {201, 400, 358, 425}},
                      // One character longer: 3.1 / 2.2 further left and wider.
                      EntryCase{10, 65 - 8 * 3.1 / 2.2, 42.5, {429, 400, 610, 425}},
                      EntryCase{13, 35 - 8 * 3.1 / 2.2, 53.5, {189, 488, 370, 513}}));

// A slide of 0.25 moves an entry by 25, odd levels to the left and even ones to the right, while
// the height stays.
TEST(LevelEntries, SlideApartByColumn) {
  THeadlessHost host;
  const TTextEntry odd = LevelEntry(host.Form(), 3), even = LevelEntry(host.Form(), 4);
  host.Form().MenuSlide = 0.25f;
  EXPECT_DOUBLE_EQ(LevelEntry(host.Form(), 3).X, odd.X - 25);
  EXPECT_DOUBLE_EQ(LevelEntry(host.Form(), 4).X, even.X + 25);
  EXPECT_DOUBLE_EQ(LevelEntry(host.Form(), 4).Y, even.Y);
}

// Two limits apply: the best level reached and the last level, 14. A best level of 15 therefore
// still leaves entry 15 disabled.
TEST(LevelEntries, EnabledUpToTheBestLevelAndTheTable) {
  THeadlessHost host;
  host.Form().Scores.BestLevel = 3;
  for (int32_t n = 1; n <= 14; ++n) EXPECT_EQ(LevelEntryEnabled(host.Form(), n), n <= 3) << n;
  host.Form().Scores.BestLevel = 15;
  EXPECT_TRUE(LevelEntryEnabled(host.Form(), 14));
  EXPECT_FALSE(LevelEntryEnabled(host.Form(), 15));
}

// The left edge divides by 2.3 and the right edge by 2.2, so the hit rectangle is not centred on
// 400. Left is 400 - 15 * 24.8 / 2.3 = 238 and right is 400 + 15 * 24.8 / 2.2 = 569, fractions
// dropped.
TEST(SavedGameEntryPlace, UsesTwoDivisors) {
  THeadlessHost host;
  const TTextEntry e = SavedGameEntry(host.Form());
  EXPECT_DOUBLE_EQ(e.X, 50 - 15 * 3.1 / 2.3);
  EXPECT_DOUBLE_EQ(e.Y, 60);
  EXPECT_EQ(e.Hit.Left, 238);
  EXPECT_EQ(e.Hit.Top, 540);
  EXPECT_EQ(e.Hit.Right, 569);
  EXPECT_EQ(e.Hit.Bottom, 565);
  host.Form().MenuSlide = 0.5f;
  EXPECT_DOUBLE_EQ(SavedGameEntry(host.Form()).Y, 110);
}

class SetupTest : public ::testing::Test {
protected:
  SetupTest() : view(host.Form()) {
    f().SoundOn = 1;
    f().Services.DrawLoadingScreen = [this] { ++loadingScreens; };
  }
  Tvform& f() { return host.Form(); }
  TWorld& w() { return host.World(); }
  std::string Name() { return FromShortString(w().PlayerName); }

  // The view is built from the host's form, so host has to be declared, and thus constructed,
  // before view.
  THeadlessHost host;
  TView view;
  int loadingScreens = 0;
};

struct StepCase {
  int32_t Shown, Wanted, Step, WantedAfter;
  bool Click;
};

void PrintTo(const StepCase& c, std::ostream* os) {
  *os << "shown " << c.Shown << ", wanted " << c.Wanted << ", step " << c.Step;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from SetupTest.
class HeroStepTest : public SetupTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(HeroStepTest, StepsOnlyWhenThePortraitsAgreeAndWraps) {
  const StepCase& c = GetParam();
  f().HeroShown = c.Shown;
  f().HeroWanted = c.Wanted;
  StepWantedHero(f(), c.Step);
  EXPECT_EQ(f().HeroWanted, c.WantedAfter);
  EXPECT_EQ(host.Sounds.size(), c.Click ? 1u : 0u);
}

// Heroes run from 1 to 7 and wrap at both ends. While the shown and wanted heroes differ, a step
// changes nothing and makes no sound.
INSTANTIATE_TEST_SUITE_P(Steps, HeroStepTest,
                         ::testing::Values(StepCase{1, 1, -1, 7, true}, StepCase{7, 7, +1, 1, true},
                                           StepCase{3, 3, +1, 4, true},
                                           StepCase{3, 4, +1, 4, false},
                                           StepCase{3, 2, -1, 2, false}));

// Each update moves the brightness by 0.15. From 1, six falling steps leave about 0.1, so the old
// portrait stays; the seventh reaches the bottom and swaps it. Seven rising steps then bring it
// back to 1, where it is capped.
TEST_F(SetupTest, PortraitsCrossFadeThenAgree) {
  f().HeroShown = 1;
  f().HeroWanted = 2;
  f().FrontEndValue = 1;
  for (int i = 0; i < 6; ++i) UpdateHeroSelect(view);
  EXPECT_EQ(f().HeroShown, 1);
  UpdateHeroSelect(view);
  EXPECT_EQ(f().HeroShown, 2);
  for (int i = 0; i < 7; ++i) UpdateHeroSelect(view);
  EXPECT_FLOAT_EQ(f().FrontEndValue, 1);
}

// Six rising steps from 0 stop just below 0.9; falling from there, the sixth step leaves a
// trace above 0 (0.15 summed in double, not in float), so the change comes on the seventh.
TEST_F(SetupTest, CrossFadeStepsAreSummedInDouble) {
  f().HeroShown = f().HeroWanted = 1;
  f().FrontEndValue = 0;
  for (int i = 0; i < 6; ++i) UpdateHeroSelect(view);
  EXPECT_LT(f().FrontEndValue, 0.9);
  f().HeroWanted = 2;
  for (int i = 0; i < 6; ++i) UpdateHeroSelect(view);
  EXPECT_GT(f().FrontEndValue, 0);
  EXPECT_EQ(f().HeroShown, 1);
  UpdateHeroSelect(view);
  EXPECT_EQ(f().HeroShown, 2);
}

// The hero on display counts, not the one still fading in: 4 is taken although 5 is wanted. The
// default name replaces only an empty one, so a typed name survives.
TEST_F(SetupTest, ConfirmTakesTheShownHeroAndTheDefaultForAnEmptyName) {
  f().HeroShown = 4;
  f().HeroWanted = 5;
  ConfirmHero(view);
  EXPECT_EQ(w().Hero, 4);
  EXPECT_EQ(Name(), "Vorli");
  EXPECT_EQ(f().FrontEndState, TFrontEndState::Difficulty);
  EXPECT_FLOAT_EQ(w().FadeSpeed, 0.06f);
  EXPECT_EQ(host.Sounds, std::vector<std::string>{"Click"});

  ToShortString(w().PlayerName, "Ann");
  f().FrontEndState = TFrontEndState::HeroSelection;
  ConfirmHero(view);
  EXPECT_EQ(Name(), "Ann");
}

// Hero 0 is outside the valid range. Both handlers still click, but state, difficulty and loading
// screens must stay untouched.
TEST_F(SetupTest, ConfirmAndDifficultyWithAnUnknownHeroOnlyClick) {
  f().HeroShown = 0;
  f().FrontEndState = TFrontEndState::HeroSelection;
  w().Difficulty = 1;
  ConfirmHero(view);
  ChooseDifficulty(view, 2);
  EXPECT_EQ(f().FrontEndState, TFrontEndState::HeroSelection);
  EXPECT_EQ(w().Difficulty, 1);
  EXPECT_EQ(loadingScreens, 0);
  EXPECT_EQ(host.Sounds.size(), 2u);
}

TEST_F(SetupTest, DifficultyStartsANewGameOrTheChosenLevel) {
  f().HeroShown = 1;
  ChooseDifficulty(view, 2);
  EXPECT_EQ(w().Difficulty, 2);
  EXPECT_EQ(loadingScreens, 1); // a new game loads level 1
  // The chosen level needs a best level; without one nothing loads.
  f().ContinueMode = 1;
  ChooseDifficulty(view, 0);
  EXPECT_EQ(w().Difficulty, 0);
  EXPECT_EQ(loadingScreens, 1);
}

// The wanted hero is reset together with the shown one; if they differed, the portraits would
// start a cross-fade.
TEST_F(SetupTest, ChoosingALevelResetsHeroAndName) {
  ToShortString(w().PlayerName, "Typed");
  f().HeroShown = f().HeroWanted = 5;
  ChooseLevel(view, 6);
  EXPECT_EQ(f().ChosenLevel, 6);
  EXPECT_EQ(f().FrontEndState, TFrontEndState::HeroSelection);
  EXPECT_EQ(f().HeroShown, 1);
  EXPECT_EQ(f().HeroWanted, 1);
  EXPECT_EQ(Name(), "Vorli");
  EXPECT_TRUE(host.Sounds.empty());
}

TEST_F(SetupTest, NameLineCentresLabelNameAndCursor) {
  ToShortString(w().PlayerName, "Ann");
  EXPECT_DOUBLE_EQ(NameLineX(f()), 50 - 9 * 3.1 / 2); // "Name Ann_"
}

class SetupDrawTest : public ScreenTest {
protected:
  // The base set-up runs first, because creating textures needs a current GL context.
  void SetUp() override {
    ScreenTest::SetUp();
    PlainScreenTextures();
    view->SelectHeroTexture = SolidTexture(0, 0, 0);
  }
  Tvform& f() { return host.Form(); }
};

// Best level 3: entry 1 in blue, entry 4 in red.
TEST_F(SetupDrawTest, LevelEntriesShowWhetherTheyCanBeChosen) {
  f().Scores.BestLevel = 3;
  DrawLevelSelect(*view);
  // Both points are in the 400 x 300 window, so hit rectangles are halved. Level 4 covers 441 to
  // 598 by 268 to 293, or about 220 to 299 by 134 to 146 here.
  const std::array<int, 4> one = At(110, 115), four = At(230, 138);
  EXPECT_GT(one[2], 200);
  EXPECT_LT(one[0], 100);
  EXPECT_GT(four[0], 200);
  EXPECT_LT(four[2], 100);
}

// Both arrows show, the mirrored one too, in the normal colour.
TEST_F(SetupDrawTest, HeroSelectDrawsBothArrows) {
  view->ArrowTexture = SolidTexture(255, 255, 255);
  f().HeroShown = f().HeroWanted = 1;
  DrawHeroSelect(*view);
  EXPECT_TRUE(ColourNear(At(72, 187), {255, 255, 0}));
  EXPECT_TRUE(ColourNear(At(327, 187), {255, 255, 0}));
}

// SavedGameExists accepts the three-byte file, so the load itself must reject it, and without
// unpausing or starting a fade.
TEST_F(SetupDrawTest, SavedGameThatCannotBeUsedCountsAsNone) {
  f().Paused = 1;
  host.WriteFile("gdata/quick.vsv", {1, 2, 3});
  EXPECT_TRUE(SavedGameExists(f()));
  LoadSavedGame(*view);
  EXPECT_EQ(f().Paused, 1);
  EXPECT_FLOAT_EQ(host.World().FadeColor.a, 0);
}

// Clicking a saved game that cannot be read says so once per press and keeps the file.
TEST_F(SetupDrawTest, UnreadableSavedGameSaysSoOncePerPress) {
  host.World().GameState = TGameState::FrontEnd;
  f().FrontEndState = TFrontEndState::LevelSelection;
  host.World().FadeColor = {0, 0, 0, 0};
  host.WriteFile("gdata/quick.vsv", {1, 2, 3});
  const TTextEntry saved = SavedGameEntry(f());
  const TMenuRect& hit = saved.Hit;
  // The pointer in window pixels of the 400 x 300 view.
  mouseX = (hit.Left + hit.Right) / 4;
  // Dividing the sum by 2 gives the middle, and by 2 again converts from 800 x 600 to the window:
  // (540 + 565) / 4 = 276.
  mouseY = (hit.Top + hit.Bottom) / 4;
  f().MouseLeft = 1;
  DrawLevelSelect(*view);
  DrawLevelSelect(*view); // still held
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_NE(host.Messages[0].find("quick.vsv\" cannot be read"), std::string::npos)
      << host.Messages[0];
  // A frame drawn with the button up ends the press, so the next press reports the file again.
  f().MouseLeft = 0;
  DrawLevelSelect(*view);
  f().MouseLeft = 1;
  DrawLevelSelect(*view);
  EXPECT_EQ(host.Messages.size(), 2u);
  EXPECT_EQ(f().FrontEndState, TFrontEndState::LevelSelection);
  EXPECT_EQ(std::filesystem::file_size(host.Dir() / "gdata/quick.vsv"), 3u);
}

TEST_F(SetupDrawTest, SavedGameResumesPlay) {
  TWorld& w = host.World();
  w.GameState = TGameState::Game;
  w.Hero = 3;
  w.Level = 2;
  w.Params().WorldNumber = 1;
  w.Score = 777;
  std::filesystem::create_directories(host.Dir() / "gdata");
  ASSERT_TRUE(SaveQuickSave(f()));
  w.GameState = TGameState::FrontEnd;
  // State and score are changed after saving, so the values checked below can only come from the
  // file.
  w.Score = 0;
  f().Paused = f().InGameMenu = 1;
  LoadSavedGame(*view);
  EXPECT_EQ(w.GameState, TGameState::Game);
  EXPECT_EQ(w.Score, 777);
  EXPECT_EQ(f().Paused, 0);
  EXPECT_EQ(f().InGameMenu, 0);
  EXPECT_FLOAT_EQ(w.FadeColor.a, 1);
  EXPECT_FLOAT_EQ(w.FadeSpeed, 0.05f);
}

} // namespace
