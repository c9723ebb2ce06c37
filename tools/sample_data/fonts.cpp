// The three font sheets: a 16 x 16 grid of Latin-1 glyphs, code c in column c / 16 and row
// c % 16 counted from the top of the picture as shown.

#include <algorithm>
#include <cmath>
#include <string>

#include "presentation/screens/screen_text.h"
#include "tools/sample_data/gdata.h"
#include "tools/sample_data/text.h"

namespace {

constexpr int kCell = 32;
constexpr int kSheet = kCell * 16;
constexpr int kOutline = 2;    // the outline layer's growth in pixels
constexpr uint8_t kFill = 230; // below white, so that text added onto a panel keeps its tint

// Where a glyph sits in its cell. The HUD's text and the set-up screens' text are drawn from the
// same sheets, and the menus' hit boxes cover the HUD's cells from above their tops to row 20 and
// the set-up screens' cells from row 9 to their bottoms, both left of the cells' middles. Letters
// between row 9 and a baseline at row 20, a quarter of the cell from its left edge, lie inside
// the boxes at both sizes; a glyph widened a little keeps them bold at that height.
constexpr int kGlyphPixels = 13; // the font's size
constexpr int kBaseline = 20;    // rows from the cell's top
constexpr int kGlyphCentre = 8;  // columns from the cell's left
constexpr double kWiden = 1.25;

// The game draws glyphs overlapping: the HUD starts the next glyph less than half a cell on.
// A glyph with its outline stays a pixel short of that.
int MaxGlyphWidth() {
  return int(std::floor(kCell * GlyphAdvance(kHudText))) - 1 - 2 * kOutline;
}

bool Printable(int c) {
  return (c >= 32 && c < 127) || c >= 160;
}

// The glyph's coverage stretched across by kWiden, to at most maxWidth columns (averaging what
// each column covers), centred on cx, into the sheet.
void PutGlyph(TImage& sheet, const TImage& glyph, int cx, int y0, int maxWidth) {
  int left = glyph.Width, right = 0;
  for (int y = 0; y < glyph.Height; ++y)
    for (int x = 0; x < glyph.Width; ++x)
      if (glyph.At(x, y).R > 0) left = std::min(left, x), right = std::max(right, x + 1);
  if (left >= right) return;
  const int width = right - left, target = std::min(int(std::lround(width * kWiden)), maxWidth);
  const double step = double(width) / target;
  const int x0 = cx - target / 2;
  for (int y = 0; y < glyph.Height; ++y)
    for (int i = 0; i < target; ++i) {
      double from = left + i * step, to = from + step, sum = 0;
      for (int x = int(from); x < to && x < right; ++x)
        sum += glyph.At(x, y).R * (std::min(to, x + 1.0) - std::max(from, double(x)));
      uint8_t v = uint8_t(std::lround(sum / step * kFill / 255));
      sheet.At(x0 + i, y0 + y) = {v, v, v, 255};
    }
}

// Light glyphs on black, each in its cell's place for them.
TImage GlyphSheet(TFontRenderer& font, int pixelSize) {
  TImage sheet(kSheet, kSheet, {0, 0, 0, 255});
  for (int c = 0; c < 256; ++c) {
    if (!Printable(c)) continue;
    std::string s(1, char(c));
    TImage glyph(2 * kCell, kCell, {0, 0, 0, 255});
    font.Draw(glyph, s, kCell / 2, kBaseline, pixelSize, {255, 255, 255, 255});
    PutGlyph(sheet, glyph, (c / 16) * kCell + kGlyphCentre, (c % 16) * kCell, MaxGlyphWidth());
  }
  return sheet;
}

// The outline layer: the ring that grows every glyph by radius pixels, the glyph itself left
// dark so that the two layers do not add up inside the letters.
TImage Outline(const TImage& src, int radius) {
  TImage out(src.Width, src.Height, {0, 0, 0, 255});
  for (int y = 0; y < src.Height; ++y)
    for (int x = 0; x < src.Width; ++x) {
      int best = 0;
      int cx = x / kCell, cy = y / kCell;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          int sx = x + dx, sy = y + dy;
          if (dx * dx + dy * dy > radius * radius) continue;
          if (sx / kCell != cx || sy / kCell != cy || sx < 0 || sy < 0) continue;
          if (sx >= src.Width || sy >= src.Height) continue;
          best = std::max(best, int(src.At(sx, sy).R));
        }
      uint8_t v = uint8_t(std::clamp((best - src.At(x, y).R) * 255 / kFill, 0, 255));
      out.At(x, y) = {v, v, v, 255};
    }
  return out;
}

} // namespace

void WriteFontSheets(TGdataOut& out) {
  TFontRenderer sans(SansBoldFont());
  TFontRenderer serif(SerifBoldFont());
  TImage fill = GlyphSheet(sans, kGlyphPixels);
  SaveTexture(out, "gdata/textures/int/font2.kvt", fill, TTexelKind::Rgb);
  SaveTexture(out, "gdata/textures/int/fontr.kvt", Outline(fill, kOutline), TTexelKind::Rgb);
  SaveTexture(out, "gdata/textures/int/font1.kvt", GlyphSheet(serif, kGlyphPixels),
              TTexelKind::Luminance);
}
