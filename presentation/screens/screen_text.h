#pragma once
// The text rule: two-layer bitmap text at a position in percent of the display width, with a
// vertical offset d, a glyph size s and a spacing p (all in percent of the width).

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/screen_quads.h"

struct TView;

// The offset, glyph size and spacing of one kind of screen text.
struct TTextSize {
  double D, S, P;
};
constexpr TTextSize kHudText{7.8, 5.7, -2.5};
constexpr TTextSize kScreenText{5.8, 6.8, -3.1};
// How far the next glyph starts, in glyph widths: a font sheet's glyphs must be narrower than
// this part of their cell not to run into each other.
constexpr double GlyphAdvance(const TTextSize& size) {
  return (size.S - 1 + size.P) / (size.S - 1);
}

// The first glyph's rectangle in display pixels and the spacing between glyphs.
struct TTextPlacement {
  TPixelRect Rect;
  int32_t Spacing;
};

// Where the text rule puts a text at (x, y) on a width x height display.
TTextPlacement TextRulePlacement(int32_t width, int32_t height, double x, double y,
                                 const TTextSize& size);

// X that centres a text of n characters: 50 - n * 3.1 / c.
double CentredTextX(size_t n, double c);
// Whether the glyph rectangles of a text of n characters at x lie inside the display's width.
bool TextInsideWidth(double x, size_t n, const TTextSize& size);

// One layer: the font sheet in colour / 255 times factor, alpha 1, under the blending in force.
void DrawTextLayer(TView& v, const TTextPlacement& at, int32_t texture,
                   const std::array<uint8_t, 3>& colour, double factor, std::string_view text);

// The outline font in TextColorA, then the fill font in TextColorB, into the same rectangle.
void DrawTextRule(TView& v, double x, double y, double d, double s, double p,
                  std::string_view text);
void DrawTextRule(TView& v, double x, double y, const TTextSize& size, std::string_view text);
