// At 4:3 every clickable word lies inside its hit rectangle: each pixel of its letters, down to
// the foot of its first letter (a g's tail may hang below), hovers the item when the pointer is
// on it. The words are found in the picture: the level selection's entries and the in-game menu's
// items, drawn by the text rule at their two sizes.

#include <gtest/gtest.h>

#include <string>

#include "display_stage.h"
#include "game/virtual_keys.h"
#include "presentation/input_handlers.h"
#include "presentation/screens/hud.h"
#include "presentation/screens/menu.h"
#include "presentation/screens/setup_screens.h"

namespace {

struct TOutside {
  int Pixels = 0;
  // How far the farthest pixel lies out of the rectangle, in virtual pixels.
  int Left = 0, Right = 0, Top = 0, Bottom = 0;
};

TOutside LettersOutside(const TDisplayStage::TPicturePair& pair, const TInkBox& word,
                        const TMenuRect& hit) {
  const int w = pair.With.Width, h = pair.With.Height;
  const std::vector<bool> mask = InkMask(pair.With, pair.Without, kInkThreshold);
  const int foot = FirstLetterFoot(mask, w, word);
  TOutside out;
  for (int y = word.Top; y <= foot; ++y)
    for (int x = word.Left; x <= word.Right; ++x) {
      if (!mask[static_cast<size_t>(y) * w + x]) continue;
      const TMenuPointer p = ScaleMenuPointer(x, y, w, h);
      if (Hovered(p, hit)) continue;
      ++out.Pixels;
      out.Left = std::max(out.Left, hit.Left - p.X);
      out.Right = std::max(out.Right, p.X - hit.Right);
      out.Top = std::max(out.Top, hit.Top - p.Y);
      out.Bottom = std::max(out.Bottom, p.Y - hit.Bottom);
    }
  return out;
}

void ExpectInside(const TDisplayStage::TPicturePair& pair, const TInkBox& word,
                  const TMenuRect& hit, const std::string& name) {
  const TOutside out = LettersOutside(pair, word, hit);
  EXPECT_EQ(out.Pixels, 0) << name << " reaches out of its rectangle by " << out.Left << " left, "
                           << out.Right << " right, " << out.Top << " up, " << out.Bottom
                           << " down (virtual pixels)";
}

class WordsInBoxes : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(s.Opened()) << s.Error(); }

  std::vector<TInkBox> Lines(const TDisplayStage::TPicturePair& pair) {
    return LinesOfText(pair.With, pair.Without, s.View().Scene.Width, s.View().Scene.Height);
  }

  TDisplayStage s;
};

TEST_F(WordsInBoxes, LevelEntriesAndTheSavedGame) {
  s.ShowFrontEnd(TFrontEndState::LevelSelection);
  const auto pair = s.PictureWithAndWithoutLetters();
  const auto rows = InkRows(Lines(pair), s.View().Scene.Height / 60);
  ASSERT_EQ(rows.size(), 8u);
  for (int32_t n = 1; n <= 14; ++n) {
    const std::vector<TInkBox>& row = rows[static_cast<size_t>((n - 1) / 2)];
    ASSERT_EQ(row.size(), 2u);
    ExpectInside(pair, row[static_cast<size_t>((n - 1) % 2)], LevelEntry(s.Form(), n).Hit,
                 "Level " + std::to_string(n));
  }
  ASSERT_EQ(rows[7].size(), 1u);
  ExpectInside(pair, rows[7][0], SavedGameEntry(s.Form()).Hit, "Load saved game");
}

TEST_F(WordsInBoxes, InGameMenuItems) {
  ASSERT_TRUE(s.PlayLevel(1, 40));
  FormKeyDown(s.View(), Vk::Escape);
  const auto pair = s.PictureWithAndWithoutLetters();
  // The title and the three items, between the HUD's corners.
  std::vector<TInkBox> lines;
  const int height = s.View().Scene.Height;
  for (const TInkBox& box : Lines(pair))
    if (box.CentreY() > height / 5 && box.CentreY() < height * 3 / 4) lines.push_back(box);
  ASSERT_EQ(lines.size(), 4u);
  for (TInGameItem item : {TInGameItem::Continue, TInGameItem::SaveAndExit, TInGameItem::EndGame}) {
    const std::string& text = s.Form().Line(static_cast<int>(item));
    ExpectInside(pair, lines[static_cast<size_t>(item)], InGameItemRect(item, text.size()), text);
  }
}

} // namespace
