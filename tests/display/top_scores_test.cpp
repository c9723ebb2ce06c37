// On the screen the test runs on: every row of the top scores lies inside the picture, whatever
// the length of its name (the table holds names of up to 255 characters).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "display_stage.h"
#include "game/short_string.h"
#include "presentation/screens/score_screens.h"
#include "presentation/screens/screen_text.h"

namespace {

constexpr int kBlur = 2; // pixels the picture's scaling may spread a letter's edge

// Where the text rule puts the first glyph of row i in the window: the name's, or the score's
// when the name is empty.
int FirstGlyphLeft(TDisplayStage& s, int32_t i) {
  const TTopScoreRow row = TopScoreRow(s.Form(), i);
  const bool noName = s.Form().Scores.Entries[i - 1].Name[0] == 0;
  const int32_t width = s.View().Scene.Width;
  const TTextPlacement at = TextRulePlacement(width, s.View().Scene.Height,
                                              noName ? row.ScoreX : row.NameX, row.Y, kScreenText);
  const TWindowRect fit = s.Fit();
  return fit.X + static_cast<int>(std::floor(double(at.Rect.Left) * fit.Width / width));
}

TEST(TopScores, RowsOfLongAndShortNamesStayInsideThePicture) {
  TDisplayStage s;
  ASSERT_TRUE(s.Opened()) << s.Error();
  const struct {
    std::string Name;
    int32_t Score;
  } entries[10] = {{std::string(255, 'W'), 2147483647},
                   {"Anna", 99999},
                   {"Maximilian Alexander von Hohenberg-Wittelsbach", 50000},
                   {"Bob", 12000},
                   {std::string(28, 'm'), 600},
                   {"Vorli", 500},
                   {"Forty characters long, give or take one", 400},
                   {"Kim", 90},
                   {"", 0},
                   {std::string(255, 'W'), 0}};
  for (int i = 0; i < 10; ++i) {
    ToShortString(s.Form().Scores.Entries[i].Name, entries[i].Name);
    s.Form().Scores.Entries[i].Score = entries[i].Score;
  }
  s.ShowFrontEnd(TFrontEndState::TopScores);
  const TWindowRect fit = s.Fit();
  const double advance = fit.Width * (kScreenText.S - 1 + kScreenText.P) / 100;
  const auto rows = InkRows(s.WindowTextInk(), fit.Height / 60);
  ASSERT_EQ(rows.size(), 10u);
  for (int32_t i = 1; i <= 10; ++i) {
    const std::vector<TInkBox>& row = rows[static_cast<size_t>(i - 1)];
    // The row's first letter is drawn: its ink begins in the first glyph's place.
    const int first = FirstGlyphLeft(s, i);
    EXPECT_GE(first, fit.X) << "row " << i;
    EXPECT_GE(row.front().Left, first - kBlur) << "row " << i;
    EXPECT_LT(row.front().Left, first + advance) << "row " << i;
    // Nothing reaches the picture's edge, where the text that runs off it is cut.
    for (const TInkBox& box : row) {
      EXPECT_GT(box.Left, fit.X) << "row " << i;
      EXPECT_LT(box.Right, fit.X + fit.Width - 1) << "row " << i;
    }
  }
}

} // namespace
