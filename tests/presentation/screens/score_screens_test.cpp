#include "presentation/screens/score_screens.h"

#include <gtest/gtest.h>

#include "game/settings.h"
#include "game/short_string.h"
#include "presentation/screens/screen_text.h"
#include "presentation/view.h"
#include "screen_text_support.h"
#include "support/host.h"
#include "tools/gdata_support.h"

namespace {

struct SuffixCase {
  int32_t Place;
  const char* Suffix;
};

void PrintTo(const SuffixCase& c, std::ostream* os) {
  *os << "place " << c.Place;
}

class PlaceSuffixTest : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(PlaceSuffixTest, OrdinalEnding) {
  THeadlessHost host;
  EXPECT_EQ(PlaceSuffix(host.Form(), GetParam().Place), GetParam().Suffix);
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceSuffixTest,
                         ::testing::Values(SuffixCase{1, "st"}, SuffixCase{2, "nd"},
                                           SuffixCase{3, "rd"}, SuffixCase{4, "th"},
                                           SuffixCase{10, "th"}, SuffixCase{0, ""},
                                           SuffixCase{-1, ""}, SuffixCase{11, ""}));

TEST(ScoreScreenText, LinesAreJoinedExactly) {
  THeadlessHost host;
  host.World().Score = 4200;
  host.Form().ScorePlace = 1;
  EXPECT_EQ(ScoreLineText(host.Form()), "Score 4200");
  EXPECT_EQ(PlaceLineText(host.Form()), "You got 1stplace in highscores!");
}

// The sample texts, from the settings file and from the interface-text file, put a blank between
// the place's ending and the rest of the line.
TEST(ScoreScreenText, SampleTextsReadAsAPlayerExpects) {
  SKIP_WITHOUT_SAMPLE_DATA();
  const struct {
    int32_t Place;
    const char* Line;
  } cases[] = {{1, "You got 1st place in highscores!"},
               {2, "You got 2nd place in highscores!"},
               {3, "You got 3rd place in highscores!"},
               {10, "You got 10th place in highscores!"}};
  for (bool fromSettings : {true, false}) {
    THeadlessHost host;
    Tvform& f = host.Form();
    if (fromSettings)
      RestoreSettings(f, GamePath("Vorlix.dat"));
    else
      ASSERT_TRUE(LoadInterfaceLines(f, GamePath("gdata\\langu.dat")));
    for (const auto& c : cases) {
      f.ScorePlace = c.Place;
      EXPECT_EQ(PlaceLineText(f), c.Line) << (fromSettings ? "Vorlix.dat" : "langu.dat");
    }
  }
}

// Lines the interface-text file did not provide read as empty text.
TEST(ScoreScreenText, MissingInterfaceLinesStayBlank) {
  THeadlessHost host;
  host.Form().Langu.resize(5);
  host.Form().ScorePlace = 2;
  EXPECT_EQ(PlaceSuffix(host.Form(), 2), "");
  EXPECT_EQ(ScoreLineText(host.Form()), " 0");
  EXPECT_EQ(PlaceLineText(host.Form()), " 2");
}

TEST(TopScoreRows, PlaceNameAndScoreAndSlideThemApart) {
  THeadlessHost host;
  Tvform& f = host.Form();
  ToShortString(f.Scores.Entries[1].Name, "Bob");
  f.Scores.Entries[1].Score = 1500;
  TTopScoreRow row1 = TopScoreRow(f, 1), row2 = TopScoreRow(f, 2), row10 = TopScoreRow(f, 10);
  EXPECT_DOUBLE_EQ(row1.Y, 16.7);
  EXPECT_DOUBLE_EQ(row10.Y, 52.7);
  // An empty entry: " 0" centres the name, "0" the score.
  EXPECT_DOUBLE_EQ(row1.NameX, 50 - 2 * 3.1 / 2);
  EXPECT_DOUBLE_EQ(row1.ScoreX, 50 - 1 * 3.1 / 2);
  // "Bob 1500" centres the name, "   1500" the score.
  EXPECT_DOUBLE_EQ(row2.NameX, 50 - 8 * 3.1 / 2);
  EXPECT_DOUBLE_EQ(row2.ScoreX, 50 - 7 * 3.1 / 2);

  f.MenuSlide = 0.5f;
  EXPECT_DOUBLE_EQ(TopScoreRow(f, 1).NameX, row1.NameX - 50);
  EXPECT_DOUBLE_EQ(TopScoreRow(f, 1).ScoreX, row1.ScoreX + 50);
  EXPECT_DOUBLE_EQ(TopScoreRow(f, 2).NameX, row2.NameX + 50);
  EXPECT_DOUBLE_EQ(TopScoreRow(f, 2).ScoreX, row2.ScoreX - 50);
}

// A row is centred on its name, a blank and its score; a name that would take the row off the
// screen's left edge (more than 32 characters in all) is cut, "..." in the place of its end.
TEST(TopScoreRows, LongNamesAreCutWhereTheRowWouldRunOff) {
  const struct {
    std::string Name;
    int32_t Score;
    std::string Shown;
  } cases[] = {
      {"Anna", 600, "Anna"},
      {std::string(28, 'a'), 600, std::string(28, 'a')},
      {std::string(29, 'a'), 600, std::string(25, 'a') + "..."},
      {std::string(21, 'a'), 2147483647, std::string(21, 'a')},
      {std::string(22, 'a'), 2147483647, std::string(18, 'a') + "..."},
      {std::string(255, 'W'), 0, std::string(27, 'W') + "..."},
  };
  for (const auto& c : cases) {
    THeadlessHost host;
    Tvform& f = host.Form();
    ToShortString(f.Scores.Entries[0].Name, c.Name);
    f.Scores.Entries[0].Score = c.Score;
    const TTopScoreRow row = TopScoreRow(f, 1);
    EXPECT_EQ(row.Name, c.Shown) << c.Name.size();
    const size_t digits = std::to_string(c.Score).size();
    EXPECT_DOUBLE_EQ(row.NameX, CentredTextX(c.Shown.size() + 1 + digits, 2)) << c.Name.size();
    EXPECT_DOUBLE_EQ(row.ScoreX, CentredTextX(c.Shown.size() + digits, 2)) << c.Name.size();
  }
}

class TopScoresExitTest : public ::testing::Test {
protected:
  TopScoresExitTest() : view(host.Form()) {
    f().FrontEndState = TFrontEndState::TopScores;
    f().MusicOn = 1;
    host.WriteFile("gdata/music/Menu.ogg", {1});
  }
  Tvform& f() { return host.Form(); }
  THeadlessHost host;
  TView view;
};

TEST_F(TopScoresExitTest, ClickWithNoFadeReturnsToTheMainMenu) {
  f().MouseLeft = 1;
  UpdateTopScores(view);
  EXPECT_EQ(f().FrontEndState, TFrontEndState::MainMenu);
  EXPECT_FLOAT_EQ(host.World().FadeColor.a, 1);
  EXPECT_FLOAT_EQ(host.World().FadeSpeed, 0.05f);
  EXPECT_EQ(host.Audio.StreamTracks.size(), 1u);
}

// The click that opened the screen started a fade, so it does not close it.
TEST_F(TopScoresExitTest, IgnoresClicksWhileAFadeIsVisibleAndWithoutAClick) {
  f().MouseLeft = 1;
  host.World().FadeColor.a = 0.01f;
  UpdateTopScores(view);
  EXPECT_EQ(f().FrontEndState, TFrontEndState::TopScores);
  host.World().FadeColor.a = 0;
  f().MouseLeft = 0;
  UpdateTopScores(view);
  EXPECT_EQ(f().FrontEndState, TFrontEndState::TopScores);
  EXPECT_TRUE(host.Audio.StreamTracks.empty());
}

class ScoreDrawTest : public ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    PlainScreenTextures();
    glDisable(GL_CULL_FACE);
  }
  // Inside the first glyph of the score line and of the congratulation line (400 x 300).
  std::array<int, 4> ScoreLine() const { return At(163, 193); }
  std::array<int, 4> CongratulationLine() const { return At(118, 237); }
  std::array<int, 4> Panel() const { return At(100, 150); }
};

TEST_F(ScoreDrawTest, BrightnessFollowsTheValueUpToOne) {
  host.Form().FrontEndValue = 0.5f;
  DrawScoreScreen(*view);
  EXPECT_TRUE(ColourNear(Panel(), {128, 128, 128}));
  host.Form().FrontEndValue = 2;
  DrawScoreScreen(*view);
  EXPECT_TRUE(ColourNear(Panel(), {255, 255, 255}));
  EXPECT_EQ(ScoreLine()[0], 255);
}

TEST_F(ScoreDrawTest, PlaceLinesOnlyWithAPlace) {
  host.Form().FrontEndValue = 1;
  DrawScoreScreen(*view);
  EXPECT_EQ(ScoreLine()[0], 255);
  EXPECT_TRUE(ColourNear(CongratulationLine(), {0, 0, 0}));
  host.Form().ScorePlace = 3;
  DrawScoreScreen(*view);
  EXPECT_EQ(CongratulationLine()[0], 255);
}

// An empty entry draws no name and the score "0" in red at the score's place.
TEST_F(ScoreDrawTest, EmptyTopScoreRowShowsZero) {
  DrawTopScores(*view);
  const std::array<int, 4> digit = At(210, 100);
  EXPECT_EQ(digit[0], 255);
  EXPECT_LT(digit[1], 120);
  EXPECT_TRUE(ColourNear(At(194, 100), {0, 0, 0}));
}

} // namespace
