/*
 * Draws and measures text with FreeType, one glyph for each byte of the string. Both steps set the
 * pixel size on the one shared face before loading glyphs, so neither depends on what the other
 * left behind. Centred drawing measures first, shrinks the size as needed and then hands a
 * baseline to the plain drawing. If the font did not open, measuring gives an empty box and
 * drawing leaves the picture untouched.
 */
#include "tools/sample_data/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

struct TFontRenderer::TState {
  FT_Library Library = nullptr;
  FT_Face Face = nullptr;
};

TFontRenderer::TFontRenderer(const std::string& fontPath) : State(std::make_unique<TState>()) {
  if (FT_Init_FreeType(&State->Library) != 0) {
    State->Library = nullptr;
    return;
  }
  if (FT_New_Face(State->Library, fontPath.c_str(), 0, &State->Face) != 0) State->Face = nullptr;
}

TFontRenderer::~TFontRenderer() {
  // The face must go first: closing the library also frees the faces it still holds.
  if (State->Face) FT_Done_Face(State->Face);
  if (State->Library) FT_Done_FreeType(State->Library);
}

bool TFontRenderer::Ok() const {
  return State->Face != nullptr;
}

TTextBox TFontRenderer::Measure(const std::string& text, int pixelSize) {
  TTextBox box;
  if (!Ok()) return box;
  FT_Set_Pixel_Sizes(State->Face, 0, pixelSize);
  for (unsigned char c : text) {
    if (FT_Load_Char(State->Face, c, FT_LOAD_DEFAULT) != 0) continue;
    const FT_GlyphSlot g = State->Face->glyph;
    // FreeType counts in 1/64 pixel, so an advance of 700 becomes 10. Draw moves its pen with the
    // same rounding, which keeps measured and drawn widths alike.
    box.Width += int(g->advance.x >> 6);
    box.Ascent = std::max(box.Ascent, int(g->metrics.horiBearingY >> 6));
    box.Descent = std::max(box.Descent, int((g->metrics.height - g->metrics.horiBearingY) >> 6));
  }
  return box;
}

void TFontRenderer::Draw(TImage& img, const std::string& text, int x, int baseline, int pixelSize,
                         TRgba colour) {
  if (!Ok()) return;
  FT_Set_Pixel_Sizes(State->Face, 0, pixelSize);
  int penX = x;
  for (unsigned char c : text) {
    if (FT_Load_Char(State->Face, c, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = State->Face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row)
      for (unsigned col = 0; col < bm.width; ++col) {
        uint8_t cover = bm.buffer[row * bm.pitch + col];
        // bitmap_top counts upwards but picture rows run down: with the baseline at 40 and a top
        // of 12, row 0 lands on 28.
        BlendPixel(img, penX + g->bitmap_left + int(col), baseline - g->bitmap_top + int(row),
                   colour, cover / 255.0f);
      }
    penX += int(g->advance.x >> 6);
  }
}

void TFontRenderer::DrawCentred(TImage& img, const std::string& text, int cx, int cy, int pixelSize,
                                int maxWidth, TRgba colour) {
  TTextBox box = Measure(text, pixelSize);
  while (pixelSize > 6 && box.Width > maxWidth) box = Measure(text, --pixelSize);
  // Centres the ink, not the baseline: ascent 20, descent 6 and cy 50 give baseline 57, so the
  // text spans 37 to 63.
  int baseline = cy + (box.Ascent - box.Descent) / 2;
  Draw(img, text, cx - box.Width / 2, baseline, pixelSize, colour);
}

static const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

std::string SansBoldFont() {
  return std::string(kFontFolder) + "DejaVuSans-Bold.ttf";
}
std::string SansFont() {
  return std::string(kFontFolder) + "DejaVuSans.ttf";
}
std::string SerifBoldFont() {
  return std::string(kFontFolder) + "DejaVuSerif-Bold.ttf";
}
