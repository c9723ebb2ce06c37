// The generated interface pictures fit the boxes the drawing puts them in: a word stays inside
// its button's hit rectangle with a margin, a hovered button looks unlike an idle one, and the
// font sheets' glyphs keep apart at the HUD's glyph advance.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/kvt_reader.h"
#include "presentation/screens/front_end.h"
#include "presentation/screens/screen_text.h"
#include "presentation/screens/setup_screens.h"
#include "tools/gdata_support.h"

namespace {

constexpr int kInked = 64; // alpha or brightness from which a texel counts as ink

TKvtImage ReadPicture(const std::string& name) {
  std::vector<uint8_t> bytes;
  TKvtImage image;
  if (ReadWholeFile(GamePath("gdata\\textures\\int\\" + name), bytes))
    DecodeKvt(bytes.data(), bytes.size(), false, image);
  return image;
}

// The first and one past the last column holding ink (alpha for pictures with alpha, else the
// first channel), within the columns x0 .. x1 - 1 and rows y0 .. y1 - 1.
std::pair<int, int> InkedColumns(const TKvtImage& img, int x0, int x1, int y0, int y1) {
  int first = x1, last = x0;
  const int channel = img.Components == 4 || img.Components == 2 ? img.Components - 1 : 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (img.Pixels[(size_t(y) * img.Width + x) * img.Components + channel] >= kInked) {
        first = std::min(first, x);
        last = std::max(last, x + 1);
      }
  return {first, last};
}

struct TButtonPicture {
  std::string File;
  TMenuRect Picture, Hit;
};

std::vector<TButtonPicture> ButtonPictures() {
  const char* mainMenuFiles[] = {// by TMainMenuButton
                                 "Newgame.kvt", "Continue.kvt", "Topscores.kvt", "Credits.kvt",
                                 "Exit.kvt"};
  std::vector<TButtonPicture> pictures;
  for (const TMainMenuButtonPlace& b : kMainMenuButtons)
    pictures.push_back({mainMenuFiles[int(b.Button)], b.Picture, b.Hit});
  pictures.push_back({"Startgame.kvt", kStartGameRect, kStartGameRect});
  pictures.push_back({"Arrow.kvt", kLeftArrowRect, kLeftArrowRect}); // mirrored on the right
  const char* difficultyFiles[] = {"Easy.kvt", "Normal.kvt", "Hard.kvt"};
  for (int d = 0; d < 3; ++d)
    pictures.push_back({difficultyFiles[d], DifficultyRect(d), DifficultyRect(d)});
  for (const char* title : {"Selecthero.kvt", "Difficulty.kvt"})
    pictures.push_back({title, kSetupTitleRect, kSetupTitleRect});
  return pictures;
}

// The picture is stretched over its rectangle of the virtual screen; its ink must lie inside the
// hit rectangle, clear of both edges by 3 % of the hit rectangle's width.
TEST(InterfacePictures, WordsLieInsideTheirButtons) {
  SKIP_WITHOUT_SAMPLE_DATA();
  for (const TButtonPicture& b : ButtonPictures()) {
    const TKvtImage img = ReadPicture(b.File);
    ASSERT_GT(img.Width, 0) << b.File;
    auto [first, last] = InkedColumns(img, 0, img.Width, 0, img.Height);
    ASSERT_LT(first, last) << b.File;
    const double scale = double(b.Picture.Right - b.Picture.Left) / img.Width;
    const double left = b.Picture.Left + first * scale, right = b.Picture.Left + last * scale;
    const double margin = 0.03 * (b.Hit.Right - b.Hit.Left);
    EXPECT_GE(left, b.Hit.Left + margin) << b.File;
    EXPECT_LE(right, b.Hit.Right - margin) << b.File;
  }
}

// A button is drawn modulated by the hovered or the normal tint: the word's letters (its opaque
// bright texels, not the dark rim) must come out plainly different under the two (at least
// 40 % apart in some channel).
TEST(InterfacePictures, HoveredButtonsStandOutFromIdleOnes) {
  SKIP_WITHOUT_SAMPLE_DATA();
  for (const TButtonPicture& b : ButtonPictures()) {
    if (b.File == "Selecthero.kvt" || b.File == "Difficulty.kvt") continue; // never hovered
    const TKvtImage img = ReadPicture(b.File);
    ASSERT_EQ(img.Components, 4) << b.File;
    double sum[3] = {0, 0, 0};
    int opaque = 0;
    for (size_t k = 0; k < img.Pixels.size(); k += 4) {
      const uint8_t* p = &img.Pixels[k];
      if (p[3] < 255 || std::max({p[0], p[1], p[2]}) < 128) continue;
      for (int c = 0; c < 3; ++c) sum[c] += img.Pixels[k + c] / 255.0;
      ++opaque;
    }
    ASSERT_GT(opaque, 0) << b.File;
    const float hovered[3] = {kHoveredTint.R, kHoveredTint.G, kHoveredTint.B};
    const float normal[3] = {kNormalTint.R, kNormalTint.G, kNormalTint.B};
    double apart = 0;
    for (int c = 0; c < 3; ++c)
      apart = std::max(apart, std::abs(hovered[c] - normal[c]) * sum[c] / opaque);
    EXPECT_GE(apart, 0.4) << b.File;
  }
}

// At the HUD's advance the right edge of the farthest-reaching glyph and the left edge of the
// next must leave a texel between them, wherever the glyphs sit in their cells.
TEST(InterfacePictures, GlyphsKeepApartAtTheHudAdvance) {
  SKIP_WITHOUT_SAMPLE_DATA();
  for (const char* sheet : {"font2.kvt", "fontr.kvt", "font1.kvt"}) {
    const TKvtImage img = ReadPicture(sheet);
    ASSERT_GT(img.Width, 0) << sheet;
    const int cell = img.Width / 16;
    int leftmost = cell, rightmost = 0; // inked columns of any glyph, from its cell's left edge
    for (int c = 33; c < 256; ++c) {
      const int x0 = (c / 16) * cell, y0 = (15 - c % 16) * cell;
      auto [first, last] = InkedColumns(img, x0, x0 + cell, y0, y0 + cell);
      if (first >= last) continue;
      leftmost = std::min(leftmost, first - x0);
      rightmost = std::max(rightmost, last - x0);
    }
    EXPECT_LE(rightmost - leftmost + 1, cell * GlyphAdvance(kHudText)) << sheet;
  }
}

} // namespace
