/*
 * Places and draws bitmap text in two layers, an outline and a fill. TextRulePlacement turns
 * percentages into pixels once, and DrawTextLayer draws one font sheet at that place. DrawTextRule
 * joins the two and takes its colours from the form, so callers set those first.
 */
#include "presentation/screens/screen_text.h"

#include <GL/gl.h>

#include "engine/delphi_math.h"
#include "presentation/view.h"

TTextPlacement TextRulePlacement(int32_t width, int32_t height, double x, double y,
                                 const TTextSize& size) {
  const double w = width / 100.0, h = height / 100.0;
  // Y counts in percent of the width, but glyph height in percent of the height. At 800 x 600,
  // kHudText at (10, 10) gives the rectangle 88, 145 to 126, 176 and a spacing of -20.
  const int32_t left = Round(w * x), top = Round(w * (y + size.D));
  return {{left + Round(w * 1), top + Round(h * 0.5), left + Round(w * size.S),
           top + Round(h * size.S)},
          Round(width * size.P / 100.0)};
}

double CentredTextX(size_t n, double c) {
  // For 20 characters and c = 2 this gives 19; a larger c starts the text further right.
  return 50 - static_cast<double>(n) * 3.1 / c;
}

bool TextInsideWidth(double x, size_t n, const TTextSize& size) {
  // Without this, n - 1 would wrap round to a huge unsigned number.
  if (n == 0) return true;
  // Glyph k spans x + 1 .. x + S, moved k * (S - 1 + P) to the right.
  const double lastShift = static_cast<double>(n - 1) * (size.S - 1 + size.P);
  return x + 1 >= 0 && x + size.S + lastShift <= 100;
}

void DrawTextLayer(TView& v, const TTextPlacement& at, int32_t texture,
                   const std::array<uint8_t, 3>& colour, double factor, std::string_view text) {
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  glColor4d(colour[0] / 255.0 * factor, colour[1] / 255.0 * factor, colour[2] / 255.0 * factor, 1);
  v.Scene.DrawText(at.Rect, text, at.Spacing);
}

void DrawTextRule(TView& v, double x, double y, double d, double s, double p,
                  std::string_view text) {
  DrawTextRule(v, x, y, TTextSize{d, s, p}, text);
}

void DrawTextRule(TView& v, double x, double y, const TTextSize& size, std::string_view text) {
  const TTextPlacement at = TextRulePlacement(v.Scene.Width, v.Scene.Height, x, y, size);
  DrawTextLayer(v, at, v.FontRTexture, v.Form.TextColorA, 1, text);
  DrawTextLayer(v, at, v.Font2Texture, v.Form.TextColorB, 1, text);
}
