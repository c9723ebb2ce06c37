/*
 * Turns a string into textured quads in two steps, one that only computes rectangles and texture
 * cells and one that draws them.
 */
#include "engine/bitmap_text.h"

#include "engine/scene.h"

std::vector<TGlyphQuad> TextGlyphs(const TPixelRect& first, std::string_view text,
                                   int32_t spacing) {
  std::vector<TGlyphQuad> glyphs;
  const int32_t w = first.Right - first.Left;
  for (size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
    // Without the unsigned cast, codes from 128 up could turn negative and give cells outside the
    // sheet.
    const int c = static_cast<unsigned char>(text[i]);
    // 'A' is 65, so row 4 and col 1: s starts at 0.25 and t at 14 / 16 = 0.875.
    const int row = c / 16, col = c % 16;
    const int32_t left = first.Left + static_cast<int32_t>(i) * (w + spacing);
    glyphs.push_back({{left, first.Top, left + w, first.Bottom},
                      row / 16.0,
                      (15 - col) / 16.0,
                      (row + 1) / 16.0,
                      (16 - col) / 16.0});
  }
  return glyphs;
}

void TKVOGL_Scene::DrawText(const TPixelRect& rect, std::string_view text, int32_t spacing) const {
  for (const TGlyphQuad& g : TextGlyphs(rect, text, spacing))
    DrawQuadPixelsTex(g.Rect.Left, g.Rect.Top, g.Rect.Right, g.Rect.Bottom, g.s1, g.t1, g.s2, g.t2);
}
