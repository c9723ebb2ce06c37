// On the screen the test runs on: every clickable word or picture of the menus, found in the
// window's pixels, acts when clicked at its middle; the HUD's texts lie inside the window; the
// drawn pointer sits under the real one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "display_stage.h"
#include "game/virtual_keys.h"
#include "game/world_lists.h"
#include "presentation/input_handlers.h"

namespace {

class DrawnWords : public ::testing::Test {
protected:
  static void SetUpTestSuite() { stage = std::make_unique<TDisplayStage>(); }
  static void TearDownTestSuite() { stage.reset(); }
  void SetUp() override { ASSERT_TRUE(stage->Opened()) << stage->Error(); }

  static TDisplayStage& S() { return *stage; }
  static TView& V() { return stage->View(); }
  static Tvform& F() { return stage->Form(); }

  // Clicks the middle of the box on the screen shown, then checks what the click did.
  static void ExpectClickActs(const TInkBox& box, const char* what,
                              const std::function<bool()>& acted) {
    ASSERT_GT(box.Pixels, 0) << what << ": nothing drawn";
    S().ClickAt(box.CentreX(), box.CentreY());
    EXPECT_TRUE(acted()) << what << " clicked at (" << box.CentreX() << ", " << box.CentreY()
                         << ") in the window";
  }

  // The level in play with its in-game menu open.
  static void OpenInGameMenu() {
    ASSERT_TRUE(S().PlayLevel(1, 40));
    FormKeyDown(V(), Vk::Escape);
    ASSERT_EQ(F().InGameMenu, 1);
  }

  static std::unique_ptr<TDisplayStage> stage;
};

std::unique_ptr<TDisplayStage> DrawnWords::stage;

TEST_F(DrawnWords, MainMenuButtons) {
  struct TCase {
    const char* Name;
    int32_t TView::*Texture;
    std::function<bool()> Acted;
  };
  const TCase cases[] = {
      {"New game", &TView::NewGameTexture,
       [] { return F().FrontEndState == TFrontEndState::HeroSelection; }},
      {"Continue", &TView::ContinueTexture,
       [] { return F().FrontEndState == TFrontEndState::LevelSelection; }},
      {"Top scores", &TView::TopScoresTexture,
       [] { return F().FrontEndState == TFrontEndState::TopScores; }},
      {"Credits", &TView::CreditsTexture,
       [] { return F().FrontEndState == TFrontEndState::FirstCreditsPage; }},
      {"Exit", &TView::ExitTexture, [] { return S().CloseAsked; }},
  };
  for (const TCase& c : cases) {
    S().ShowFrontEnd(TFrontEndState::MainMenu);
    ExpectClickActs(S().WindowInkOf(V().*c.Texture), c.Name, c.Acted);
  }
}

TEST_F(DrawnWords, HeroArrowsAndOk) {
  S().ShowFrontEnd(TFrontEndState::HeroSelection);
  std::vector<TInkBox> arrows = S().WindowInkGroupsOf(V().ArrowTexture, S().Fit().Width / 40);
  ASSERT_EQ(arrows.size(), 2u);
  std::sort(arrows.begin(), arrows.end(),
            [](const TInkBox& a, const TInkBox& b) { return a.Left < b.Left; });
  ExpectClickActs(arrows[0], "the left arrow", [] { return F().HeroWanted == 7; });
  S().ShowFrontEnd(TFrontEndState::HeroSelection);
  ExpectClickActs(arrows[1], "the right arrow", [] { return F().HeroWanted == 2; });
  S().ShowFrontEnd(TFrontEndState::HeroSelection);
  ExpectClickActs(S().WindowInkOf(V().StartGameTexture), "OK",
                  [] { return F().FrontEndState == TFrontEndState::Difficulty; });
}

TEST_F(DrawnWords, DifficultyButtons) {
  int32_t TView::*const textures[3] = {&TView::EasyTexture, &TView::NormalTexture,
                                       &TView::HardTexture};
  for (int32_t d = 0; d < 3; ++d) {
    S().ShowFrontEnd(TFrontEndState::Difficulty);
    S().World().Difficulty = -1;
    ExpectClickActs(S().WindowInkOf(V().*textures[d]), std::to_string(d).c_str(), [d] {
      return S().World().GameState == TGameState::Game && S().World().Difficulty == d;
    });
  }
}

TEST_F(DrawnWords, LevelEntriesAndTheSavedGame) {
  S().ShowFrontEnd(TFrontEndState::LevelSelection);
  const auto rows = InkRows(S().WindowTextInk(), S().Fit().Height / 60);
  ASSERT_EQ(rows.size(), 8u);
  for (int32_t n = 1; n <= 14; ++n) {
    const std::vector<TInkBox>& row = rows[static_cast<size_t>((n - 1) / 2)];
    ASSERT_EQ(row.size(), 2u) << "row of level " << n;
    S().ShowFrontEnd(TFrontEndState::LevelSelection);
    ExpectClickActs(
        row[static_cast<size_t>((n - 1) % 2)], ("Level " + std::to_string(n)).c_str(),
        [n] { return F().FrontEndState == TFrontEndState::HeroSelection && F().ChosenLevel == n; });
  }
  ASSERT_EQ(rows[7].size(), 1u);
  S().ShowFrontEnd(TFrontEndState::LevelSelection);
  ExpectClickActs(rows[7][0], "Load saved game",
                  [] { return S().World().GameState == TGameState::Game; });
}

TEST_F(DrawnWords, InGameMenuItems) {
  struct TCase {
    const char* Name;
    std::function<bool()> Acted;
  };
  const TCase items[] = {
      {"Continue", [] { return F().InGameMenu == 0; }},
      {"Save&Exit", [] { return S().World().GameState == TGameState::FrontEnd; }},
      {"End game", [] { return S().World().Bodies[kPlayerUnit].Lives == 0; }},
  };
  for (size_t i = 0; i < std::size(items); ++i) {
    OpenInGameMenu();
    // The menu's lines lie between the HUD's corners: its title, then its items.
    const TWindowRect fit = S().Fit();
    std::vector<TInkBox> lines;
    for (const TInkBox& box : S().WindowTextInk())
      if (box.CentreY() > fit.Y + fit.Height / 5 && box.CentreY() < fit.Y + fit.Height * 3 / 4)
        lines.push_back(box);
    ASSERT_EQ(lines.size(), 4u);
    ExpectClickActs(lines[i + 1], items[i].Name, items[i].Acted);
  }
}

// The lives, the seconds left and the charge, each in its corner of the picture.
TEST_F(DrawnWords, HudTextsLieInsideTheWindow) {
  ASSERT_TRUE(S().PlayLevel(1, 40));
  const TWindowRect fit = S().Fit();
  const TScreenSize window = S().WindowSize();
  const std::vector<TInkBox> texts = S().WindowTextInk();
  ASSERT_EQ(texts.size(), 3u);
  const int middleX = fit.X + fit.Width / 2, middleY = fit.Y + fit.Height / 2;
  const struct {
    const char* Name;
    bool Right, Bottom;
  } corners[] = {{"lives", false, false}, {"charge", true, false}, {"seconds", true, true}};
  for (const auto& corner : corners) {
    const auto found = std::find_if(texts.begin(), texts.end(), [&](const TInkBox& b) {
      return (b.CentreX() > middleX) == corner.Right && (b.CentreY() > middleY) == corner.Bottom;
    });
    ASSERT_NE(found, texts.end()) << corner.Name;
    EXPECT_GE(found->Left, fit.X) << corner.Name;
    EXPECT_GE(found->Top, fit.Y) << corner.Name;
    EXPECT_LT(found->Right, std::min(fit.X + fit.Width, window.Width)) << corner.Name;
    EXPECT_LT(found->Bottom, std::min(fit.Y + fit.Height, window.Height)) << corner.Name;
  }
}

// The pointer's tip is drawn where the real pointer is, as on a 4:3 display: to the three virtual
// pixels that the pointer's scaling to the virtual screen and the picture's own tip take, and the
// picture pixel that the point's rounding into the picture and the tip's onto its pixels take.
// In the bars left of and above the picture it stays at the picture's edge.
TEST_F(DrawnWords, PointerSitsUnderTheRealOne) {
  const TWindowRect fit = S().Fit();
  const double virtualPixel = fit.Width / 800.0;
  const double picturePixel = static_cast<double>(fit.Width) / V().Scene.Width;
  const double tolerance = 3 * virtualPixel + picturePixel;
  const struct {
    int X, Y;
  } points[] = {{fit.X + fit.Width / 2, fit.Y + fit.Height / 2},
                {fit.X + fit.Width / 10, fit.Y + fit.Height * 9 / 10},
                {fit.X + fit.Width * 9 / 10, fit.Y + fit.Height / 10},
                {fit.X / 2, fit.Y + fit.Height / 3},
                {fit.X + fit.Width / 3, fit.Y / 2}};
  for (const auto& p : points) {
    S().ShowFrontEnd(TFrontEndState::TopScores);
    S().Stage().PointerX = p.X;
    S().Stage().PointerY = p.Y;
    const TInkBox tip = S().WindowInkOf(V().CursorTexture);
    const int x = std::clamp(p.X, fit.X, fit.X + fit.Width - 1);
    const int y = std::clamp(p.Y, fit.Y, fit.Y + fit.Height - 1);
    EXPECT_LE(std::abs(tip.Left - x), tolerance) << "pointer at " << p.X << ", " << p.Y;
    EXPECT_LE(std::abs(tip.Top - y), tolerance) << "pointer at " << p.X << ", " << p.Y;
  }
}

} // namespace
