/*
 * Checks the in-game HUD and its menu at three levels: the text lines built from the form and
 * world, the hit rectangles and actions of the menu items, and the pixels DrawHud leaves. The
 * first two run on a headless host, with RunInGameItem called directly, so no pointer or click is
 * involved. The drawing tests build on ScreenTest, clear the window to a known colour, draw, and
 * read single pixels back.
 */
#include "presentation/screens/hud.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/world_lists.h"
#include "platform/byte_file.h"
#include "presentation/view.h"
#include "screen_text_support.h"
#include "support/host.h"

namespace {

struct HudCase {
  // TimeLeft counts 40 to the second and Charge is full at 200, both rounded down: 4799 / 40 gives
  // 119 seconds, and a charge of 199 gives 99%.
  int32_t Lives, TimeLeft, Charge;
  const char *LivesText, *Seconds, *ChargeText;
};

// GoogleTest finds this by the argument's namespace and prints it for a failing case in place of
// raw bytes.
void PrintTo(const HudCase& c, std::ostream* os) {
  *os << "lives " << c.Lives << ", time " << c.TimeLeft << ", charge " << c.Charge;
}

class HudLinesTest : public ::testing::TestWithParam<HudCase> {};

TEST_P(HudLinesTest, ShowLivesSecondsAndCharge) {
  const HudCase& c = GetParam();
  THeadlessHost host;
  TUnitBody& body = host.World().Bodies[kPlayerUnit];
  body.Lives = c.Lives;
  body.TimeLeft = c.TimeLeft;
  host.World().Charge[kPlayerUnit] = c.Charge;
  const std::vector<THudLine> lines = HudLines(host.Form());
  // An assertion that ends the test, since the lines are indexed right below.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Text, c.LivesText);
  EXPECT_EQ(lines[1].Text, c.Seconds);
  EXPECT_EQ(lines[2].Text, c.ChargeText);
}

INSTANTIATE_TEST_SUITE_P(Values, HudLinesTest,
                         ::testing::Values(HudCase{0, 39, 200, "x0", "0", "100%"},
                                           HudCase{3, 40, 199, "x3", "1", "99%"},
                                           HudCase{12, 4799, 1, "x12", "119", "0%"}));

TEST(HudLines, PauseLineOnlyWhilePaused) {
  THeadlessHost host;
  EXPECT_EQ(HudLines(host.Form()).size(), 3u);
  host.Form().Paused = 1;
  const std::vector<THudLine> lines = HudLines(host.Form());
  // The pause line is appended last, so the other three keep their indices.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3].Text, "Pause");
  EXPECT_DOUBLE_EQ(lines[3].X, 42.9);
  EXPECT_DOUBLE_EQ(lines[3].Y, 27.7);
}

struct ItemCase {
  TInGameItem Item;
  size_t Length;
  TMenuRect Rect;
};

void PrintTo(const ItemCase& c, std::ostream* os) {
  // Indexed by the item's numeric value, with a blank for 0. A new item needs its entry here, or
  // the lookup reads past the array.
  const char* names[] = {"", "Continue", "SaveAndExit", "EndGame"};
  *os << names[int(c.Item)] << ", " << c.Length << " characters";
}

class InGameItemTest : public ::testing::TestWithParam<ItemCase> {};

// The hit rectangle follows the length of the item's line.
TEST_P(InGameItemTest, HitRectangle) {
  const ItemCase& c = GetParam();
  const TMenuRect r = InGameItemRect(c.Item, c.Length);
  EXPECT_EQ(r.Left, c.Rect.Left);
  EXPECT_EQ(r.Top, c.Rect.Top);
  EXPECT_EQ(r.Right, c.Rect.Right);
  EXPECT_EQ(r.Bottom, c.Rect.Bottom);
}

// The width is 19 units a character, spread to both sides: 8 characters give 471 - 319 = 152 and
// 12 give 510 - 282 = 228. Rows are 25 high and start 40 apart, at 265, 305 and 345.
INSTANTIATE_TEST_SUITE_P(
    Items, InGameItemTest,
    ::testing::Values(ItemCase{TInGameItem::Continue, 8, {319, 265, 471, 290}},
                      ItemCase{TInGameItem::Continue, 12, {282, 265, 510, 290}},
                      ItemCase{TInGameItem::SaveAndExit, 9, {309, 305, 480, 330}},
                      ItemCase{TInGameItem::EndGame, 8, {318, 345, 470, 370}}));

class InGameMenuTest : public ::testing::Test {
protected:
  InGameMenuTest() : view(host.Form()) {
    // The quick save is written into this directory.
    std::filesystem::create_directories(host.Dir() / "gdata");
    f().SoundOn = 1;
    f().MusicOn = 1;
    f().InGameMenu = 1;
    w().GameState = TGameState::Game;
    w().Bodies[kPlayerUnit].Lives = 3;
    w().Units[kPlayerUnit].Alive = 1;
    host.WriteFile("gdata/music/Menu.ogg", {1});
  }
  Tvform& f() { return host.Form(); }
  TWorld& w() { return host.World(); }

  // Members are built in declaration order, and the view takes the host's form, so the host comes
  // first.
  THeadlessHost host;
  TView view;
};

TEST_F(InGameMenuTest, ContinueClosesTheMenu) {
  RunInGameItem(view, TInGameItem::Continue);
  EXPECT_EQ(f().InGameMenu, 0);
  EXPECT_EQ(w().GameState, TGameState::Game);
}

TEST_F(InGameMenuTest, SaveAndExitSavesThePlayingGameAndLeavesForTheMenu) {
  RunInGameItem(view, TInGameItem::SaveAndExit);
  std::vector<uint8_t> saved;
  ASSERT_TRUE(ReadWholeFile((host.Dir() / "gdata/quick.vsv").string(), saved));
  // The save is a plain image of TWorld, which is why its size must match and the bytes can be
  // read back as one.
  ASSERT_EQ(saved.size(), sizeof(TWorld));
  // The saved state is still Game although the world has moved to the front end, so the save has
  // to be written before the switch.
  EXPECT_EQ(reinterpret_cast<const TWorld*>(saved.data())->GameState, TGameState::Game);
  EXPECT_EQ(w().GameState, TGameState::FrontEnd);
  EXPECT_EQ(f().FrontEndState, TFrontEndState::MainMenu);
  EXPECT_FLOAT_EQ(w().FadeColor.a, 1);
  EXPECT_FLOAT_EQ(w().FadeSpeed, 0.05f);
  EXPECT_EQ(host.Sounds, std::vector<std::string>{"Click"});
  ASSERT_EQ(host.Audio.StreamTracks.size(), 1u);
  EXPECT_NE(host.Audio.StreamTracks[0].find("Menu.ogg"), std::string::npos);
}

// A save that cannot be written is reported and the game goes on with the menu open.
TEST_F(InGameMenuTest, FailedSaveStaysInTheGame) {
  // A directory with the save's name makes opening the file for writing fail.
  std::filesystem::create_directories(host.Dir() / "gdata/quick.vsv");
  RunInGameItem(view, TInGameItem::SaveAndExit);
  EXPECT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(w().GameState, TGameState::Game);
  EXPECT_EQ(f().InGameMenu, 1);
  EXPECT_NE(f().FrontEndState, TFrontEndState::MainMenu);
  // The click and the menu music belong to leaving the game, so neither may happen when the save
  // fails.
  EXPECT_TRUE(host.Sounds.empty());
  EXPECT_TRUE(host.Audio.StreamTracks.empty());
}

TEST_F(InGameMenuTest, EndGameKillsTheHeroWithNoLifeLeft) {
  // Paused beforehand, so the test can see that ending the game also lifts the pause.
  f().Paused = 1;
  RunInGameItem(view, TInGameItem::EndGame);
  EXPECT_EQ(w().Bodies[kPlayerUnit].Lives, 0);
  EXPECT_EQ(w().Units[kPlayerUnit].Alive, 0);
  // A negative speed darkens the screen.
  EXPECT_LT(w().FadeSpeed, 0);
  EXPECT_EQ(f().Paused, 0);
  EXPECT_EQ(f().InGameMenu, 0);
}

class HudDrawTest : public ScreenTest {
protected:
  void SetUp() override {
    // This override replaces the base's SetUp, which therefore has to be called by hand, before
    // the world is changed.
    ScreenTest::SetUp();
    host.World().GameState = TGameState::Game;
    host.World().Hero = 1;
  }
};

TEST_F(HudDrawTest, CornerPanelsInTheirColours) {
  // On black, a pixel the HUD leaves alone stays black, as the one at (200, 150) must.
  ClearTo(0, 0, 0);
  DrawHud(*view);
  EXPECT_TRUE(ColourNear(At(75, 35), {255, 204, 178}));   // top left
  EXPECT_TRUE(ColourNear(At(315, 265), {178, 204, 255})); // bottom right, turned
  EXPECT_TRUE(ColourNear(At(320, 30), {204, 255, 178}));  // top right, mirrored
  EXPECT_TRUE(ColourNear(At(200, 150), {0, 0, 0}));
}

TEST_F(HudDrawTest, PausePanelWhilePaused) {
  // The winding order is global GL state that earlier drawing may leave either way; the panel has
  // to appear under both.
  for (GLenum leftByAModel : {GL_CCW, GL_CW}) {
    ClearTo(0, 0, 0);
    glFrontFace(leftByAModel);
    host.Form().Paused = 1;
    DrawHud(*view);
    EXPECT_TRUE(ColourNear(At(168, 130), {255, 255, 255})) << leftByAModel;
  }
}

// After game over nothing is drawn, not even an open menu.
TEST_F(HudDrawTest, NothingAfterGameOver) {
  host.World().GameOver = 1;
  host.Form().InGameMenu = 1;
  // Blue matches none of the panel colours, so anything drawn at the probed points would show, two
  // of them being points where panels normally lie.
  ClearTo(0, 0, 1);
  DrawHud(*view);
  for (auto [x, y] : {std::pair{75, 35}, {315, 265}, {200, 150}})
    EXPECT_TRUE(ColourNear(At(x, y), {0, 0, 255}));
}

} // namespace
