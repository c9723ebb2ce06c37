#pragma once
// Bitmap text over a font sheet of 16 x 16 equal cells read column by column: codes 0..15 fill
// the leftmost column from top to bottom as shown on screen, 16..31 the next, and so on.
// In texture terms the cell of code c spans s = (c / 16) / 16 .. + 1/16 and
// t = (15 - c % 16) / 16 .. + 1/16. GL-free layout; the scene's DrawText sends it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/screen_quads.h"

struct TGlyphQuad {
  TPixelRect Rect;
  double s1, t1, s2, t2;
};

// One quad per byte before the first zero; character i sits (width + spacing) * i pixels right
// of the first rectangle and shares its height.
std::vector<TGlyphQuad> TextGlyphs(const TPixelRect& first, std::string_view text, int32_t spacing);
