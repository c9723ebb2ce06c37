// The three font sheets: a 16 x 16 grid of Latin-1 glyphs, code c in column c / 16 and row
// c % 16 counted from the top of the picture as shown.

#include <algorithm>
#include <string>

#include "tools/sample_data/gdata.h"
#include "tools/sample_data/text.h"

namespace {

constexpr int kCell = 32;
constexpr int kSheet = kCell * 16;

bool Printable(int c) {
  return (c >= 32 && c < 127) || c >= 160;
}

// White glyphs on black, each centred in its cell; the glyphs are narrow because the game
// draws them overlapping (the advance is about half a cell).
TImage GlyphSheet(TFontRenderer& font, int pixelSize) {
  TImage sheet(kSheet, kSheet, {0, 0, 0, 255});
  for (int c = 0; c < 256; ++c) {
    if (!Printable(c)) continue;
    std::string s(1, char(c));
    int x0 = (c / 16) * kCell, y0 = (c % 16) * kCell;
    TTextBox box = font.Measure(s, pixelSize);
    int baseline = y0 + kCell - 7;
    font.Draw(sheet, s, x0 + (kCell - box.Width) / 2, baseline, pixelSize, {255, 255, 255, 255});
  }
  return sheet;
}

// The outline layer: every glyph grown by radius pixels.
TImage Dilated(const TImage& src, int radius) {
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
      uint8_t v = uint8_t(best);
      out.At(x, y) = {v, v, v, 255};
    }
  return out;
}

} // namespace

void WriteFontSheets(TGdataOut& out) {
  TFontRenderer sans(SansBoldFont());
  TFontRenderer serif(SerifBoldFont());
  TImage fill = GlyphSheet(sans, 20);
  SaveTexture(out, "gdata/textures/int/font2.kvt", fill, TTexelKind::Rgb);
  SaveTexture(out, "gdata/textures/int/fontr.kvt", Dilated(fill, 2), TTexelKind::Rgb);
  SaveTexture(out, "gdata/textures/int/font1.kvt", GlyphSheet(serif, 20), TTexelKind::Luminance);
}
