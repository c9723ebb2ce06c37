// Menu clicks as a player makes them: the pointer on an item's box and the left button down
// while the menu is drawn, the action running inside the drawing; and the in-game menu's hover
// as it shows with the sample data's fonts and panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/texture_files.h"
#include "game/world_lists.h"
#include "presentation/screens/hud.h"
#include "presentation/screens/setup_screens.h"
#include "presentation/view.h"
#include "screen_text_support.h"
#include "support/host.h"
#include "tools/gdata_support.h"

namespace {

class MenusDrawnTest : public ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    std::filesystem::create_directories(host.Dir() / "gdata");
    f().Langu = {"Pause", "Continue", "Save&Exit", "End game"};
    w().Hero = 1;
    w().Bodies[kPlayerUnit].Lives = 3;
    w().Units[kPlayerUnit].Alive = 1;
  }
  Tvform& f() { return host.Form(); }
  TWorld& w() { return host.World(); }

  // The pointer on a point of the virtual 800 x 600 screen.
  void PointAt(int x, int y) {
    mouseX = x * kWidth / 800;
    mouseY = y * kHeight / 600;
  }
  void PointInto(const TMenuRect& r) { PointAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
  TMenuRect ItemRect(TInGameItem item) {
    return InGameItemRect(item, f().Line(static_cast<int>(item)).size());
  }
  void OpenInGameMenu() {
    w().GameState = TGameState::Game;
    f().InGameMenu = 1;
  }
};

TEST_F(MenusDrawnTest, InGameMenuItemsActWhenClickedOnTheDrawnMenu) {
  OpenInGameMenu();
  f().MouseLeft = 1;
  PointInto(ItemRect(TInGameItem::Continue));
  DrawHud(*view);
  EXPECT_EQ(f().InGameMenu, 0);
  EXPECT_EQ(w().GameState, TGameState::Game);

  OpenInGameMenu();
  PointInto(ItemRect(TInGameItem::SaveAndExit));
  DrawHud(*view);
  EXPECT_TRUE(std::filesystem::is_regular_file(host.Dir() / "gdata/quick.vsv"));
  EXPECT_EQ(w().GameState, TGameState::FrontEnd);
  EXPECT_EQ(f().FrontEndState, TFrontEndState::MainMenu);

  OpenInGameMenu();
  PointInto(ItemRect(TInGameItem::EndGame));
  DrawHud(*view);
  EXPECT_EQ(w().Bodies[kPlayerUnit].Lives, 0);
  EXPECT_EQ(f().InGameMenu, 0);
}

TEST_F(MenusDrawnTest, InGameMenuIgnoresAClickBesideItsItems) {
  OpenInGameMenu();
  f().MouseLeft = 1;
  const TMenuRect r = ItemRect(TInGameItem::Continue);
  PointAt(r.Right + 4, (r.Top + r.Bottom) / 2);
  DrawHud(*view);
  EXPECT_EQ(f().InGameMenu, 1);
  EXPECT_EQ(w().Bodies[kPlayerUnit].Lives, 3);
}

TEST_F(MenusDrawnTest, HeroSelectionArrowsAndStartGameActWhenClicked) {
  f().FrontEndState = TFrontEndState::HeroSelection;
  f().FrontEndValue = 1;
  f().HeroShown = f().HeroWanted = 1;
  f().MouseLeft = 1;
  PointInto(kLeftArrowRect);
  DrawHeroSelect(*view);
  EXPECT_EQ(f().HeroWanted, 7);

  f().HeroShown = f().HeroWanted = 1;
  PointInto(kRightArrowRect);
  DrawHeroSelect(*view);
  EXPECT_EQ(f().HeroWanted, 2);

  f().HeroShown = f().HeroWanted = 3;
  PointInto(kStartGameRect);
  DrawHeroSelect(*view);
  EXPECT_EQ(w().Hero, 3);
  EXPECT_EQ(f().FrontEndState, TFrontEndState::Difficulty);
}

TEST_F(MenusDrawnTest, DifficultyButtonsChooseTheirDifficultyWhenClicked) {
  for (int32_t d = 0; d < 3; ++d) {
    f().FrontEndState = TFrontEndState::Difficulty;
    f().HeroShown = 1;
    f().MouseLeft = 1;
    w().FadeColor.a = 0;
    w().Difficulty = -1;
    PointInto(DifficultyRect(d));
    DrawDifficultyMenu(*view);
    EXPECT_EQ(w().Difficulty, d);
  }
}

// The buttons' hit rectangles on the 800 x 600 screen, edges included: easy (300, 300)-(500, 350),
// normal (300, 355)-(500, 405), hard (300, 410)-(500, 460). They stay put while the pictures
// slide in. (The pointer of this 400 x 300 window reaches even coordinates only.)
TEST_F(MenusDrawnTest, DifficultyButtonsAnswerOnTheirOwnRectanglesOnly) {
  const struct {
    int x, y;
    int32_t difficulty; // -1: no button
  } cases[] = {
      {300, 300, 0}, {500, 350, 0},  {400, 352, -1}, {400, 354, -1}, {400, 356, 1},
      {300, 404, 1}, {500, 404, 1},  {400, 406, -1}, {400, 408, -1}, {400, 410, 2},
      {500, 460, 2}, {400, 462, -1}, {400, 298, -1}, {298, 330, -1}, {502, 430, -1},
  };
  for (const auto& c : cases) {
    f().FrontEndState = TFrontEndState::Difficulty;
    f().HeroShown = 1;
    f().MouseLeft = 1;
    f().MenuSlide = 0.3f;
    w().FadeColor.a = 0;
    w().Difficulty = -1;
    PointAt(c.x, c.y);
    DrawDifficultyMenu(*view);
    EXPECT_EQ(w().Difficulty, c.difficulty) << c.x << ", " << c.y;
  }
}

// Over a white sky, the brightest red of a hovered item's text must clearly exceed that of the
// same item idle: text that saturates to white on the panel would look the same either way.
TEST_F(MenusDrawnTest, HoveredInGameItemStandsOutWithTheSampleFonts) {
  SKIP_WITHOUT_SAMPLE_DATA();
  for (auto [file, texture] : {std::pair{"int\\font2.kvt", &view->Font2Texture},
                               {"int\\fontr.kvt", &view->FontRTexture},
                               {"int\\mr.kvt", &view->MrTexture}})
    ASSERT_TRUE(LoadTexture(GamePath(std::string("gdata\\textures\\") + file), *texture, GL_LINEAR))
        << file;
  OpenInGameMenu();
  const TMenuRect r = ItemRect(TInGameItem::Continue);
  auto brightestRed = [&](int pointX, int pointY) {
    PointAt(pointX, pointY);
    ClearTo(1, 1, 1);
    DrawHud(*view);
    int red = 0;
    for (int y = r.Top * kHeight / 600; y < r.Bottom * kHeight / 600; ++y)
      for (int x = r.Left * kWidth / 800; x < r.Right * kWidth / 800; ++x)
        red = std::max(red, At(x, y)[0]);
    return red;
  };
  const int hovered = brightestRed(r.Right, r.Bottom); // the pointer's picture lies outside
  const int idle = brightestRed(0, 0);
  EXPECT_GE(hovered - idle, 25) << hovered << " hovered, " << idle << " idle";
}

} // namespace
