/*
 * Checks the step from a screen rectangle to the vertices of a textured quad, using plain numbers.
 * A rectangle with y running down is mapped onto a view plane where y spans -1 to 1 and x spans
 * -aspect to aspect. Corners then become four vertices, and text becomes glyph rectangles with
 * sheet coordinates. The last test sends a glyph through the scene's pixel mapping, so the stages
 * are also checked together.
 */
#include <gtest/gtest.h>

#include "engine/bitmap_text.h"
#include "engine/scene.h"
#include "engine/screen_quads.h"
#include "support/named_case.h"

namespace {

// 1152 / 864 is 4/3, so the full screen reaches from -4/3 to 4/3 in x.
constexpr double kAspect = 1152.0 / 864.0;

TEST(BaseQuad, SendsCornersInOrderWithTheirTextureCoordinates) {
  const TQuadVertices v = QuadVertices({-1, -2, 3, 4}, -1, 0.1, 0.2, 0.3, 0.4);
  // Columns are s, t, x, y, z. Rows go counter-clockwise from the corner (x1, y1), so each texture
  // corner has to stay with its own position.
  const float expected[4][5] = {{0.1f, 0.2f, -1, -2, -1},
                                {0.3f, 0.2f, 3, -2, -1},
                                {0.3f, 0.4f, 3, 4, -1},
                                {0.1f, 0.4f, -1, 4, -1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(v[i].s, expected[i][0]);
    EXPECT_FLOAT_EQ(v[i].t, expected[i][1]);
    EXPECT_FLOAT_EQ(v[i].x, expected[i][2]);
    EXPECT_FLOAT_EQ(v[i].y, expected[i][3]);
    EXPECT_FLOAT_EQ(v[i].z, expected[i][4]);
  }
}

using named_case::PrintTo;

// The rectangle is measured in units of RefW by RefH from the top left, so the same code serves
// percentages and pixels.
struct ScreenCase {
  const char* Name;
  double Left, Top, Right, Bottom, RefW, RefH;
  TQuadCorners Expected;
};

class ScreenMapping : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenMapping, MapsTheRectangleOntoTheViewPlane) {
  const ScreenCase& c = GetParam();
  const TQuadCorners q =
      ScreenQuadCorners(c.Left, c.Top, c.Right, c.Bottom, c.RefW, c.RefH, kAspect);
  EXPECT_DOUBLE_EQ(q.x1, c.Expected.x1);
  EXPECT_DOUBLE_EQ(q.y1, c.Expected.y1);
  EXPECT_DOUBLE_EQ(q.x2, c.Expected.x2);
  EXPECT_DOUBLE_EQ(q.y2, c.Expected.y2);
}

// The last case by hand: Left 576 / 1152 is the middle, so x1 is 0. Right 864 / 1152 is 0.75, and
// 2 * 0.75 - 1 gives half the aspect. Top 432 / 864 gives y2 = 0 and Bottom 864 gives y1 = -1.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, ScreenMapping,
    ::testing::Values(
        // Texture (0, 0) sits at (x1, y1): the bottom left.
        ScreenCase{"WholeScreenInPercent", 0, 0, 100, 100, 100, 100, {-kAspect, -1, kAspect, 1}},
        ScreenCase{"TopLeftQuarterOf800", 0, 0, 400, 300, 800, 600, {-kAspect, 0, 0, 1}},
        ScreenCase{"WholeDrawableInPixels", 0, 0, 1152, 864, 1152, 864, {-kAspect, -1, kAspect, 1}},
        ScreenCase{"BottomRightPixels", 576, 432, 864, 864, 1152, 864, {0, -1, kAspect / 2, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(BitmapText, PlacesCharactersWithSpacingAndCellsColumnByColumn) {
  // The literal is split because a hex escape takes every hex digit after it, so an A straight
  // after \xC8 would join the escape. Each step is the width 16 plus the spacing -4, which puts
  // the left edges at 100, 112 and 124.
  const std::vector<TGlyphQuad> g = TextGlyphs({100, 50, 116, 70},
                                               "A\xC8"
                                               "A",
                                               -4);
  ASSERT_EQ(g.size(), 3u);
  // 'A' = 65: sheet column 4, second cell from the top.
  EXPECT_EQ(g[0].Rect.Left, 100);
  EXPECT_EQ(g[0].Rect.Right, 116);
  EXPECT_EQ(g[0].Rect.Top, 50);
  EXPECT_EQ(g[0].Rect.Bottom, 70);
  // 65 is 4 * 16 + 1: s starts at 4/16, and t counts from the bottom, so the second cell from the
  // top ends at 1 - 1/16 = 0.9375.
  EXPECT_DOUBLE_EQ(g[0].s1, 0.25);
  EXPECT_DOUBLE_EQ(g[0].s2, 0.3125);
  EXPECT_DOUBLE_EQ(g[0].t1, 0.875);
  EXPECT_DOUBLE_EQ(g[0].t2, 0.9375);
  // Code 200 is an unsigned byte: sheet column 12, ninth cell from the top.
  EXPECT_EQ(g[1].Rect.Left, 112);
  EXPECT_EQ(g[1].Rect.Right, 128);
  EXPECT_DOUBLE_EQ(g[1].s1, 0.75);
  EXPECT_DOUBLE_EQ(g[1].s2, 0.8125);
  EXPECT_DOUBLE_EQ(g[1].t1, 0.4375);
  EXPECT_DOUBLE_EQ(g[1].t2, 0.5);
  EXPECT_EQ(g[2].Rect.Left, 124);
}

TEST(BitmapText, EmptyTextAndTextAfterAZeroDrawNothing) {
  EXPECT_TRUE(TextGlyphs({0, 0, 16, 16}, "", 0).empty());
  // The explicit length 4 carries the zero and the C into the view; without it the view would end
  // at the zero and the test would prove nothing.
  EXPECT_EQ(TextGlyphs({0, 0, 16, 16}, std::string_view("AB\0C", 4), 0).size(), 2u);
}

TEST(BitmapText, GlyphVerticesGoThroughThePixelMapping) {
  TKVOGL_Scene scene;
  scene.Width = 320;
  scene.Height = 240;
  scene.Aspect = 320.0 / 240.0;
  const TGlyphQuad g = TextGlyphs({0, 0, 32, 24}, "A", 0)[0];
  const TQuadVertices v = scene.PixelQuadVertices(g.Rect, g.s1, g.t1, g.s2, g.t2);
  // Bottom-left first: screen (0, 24) -> (-A, 0.8) with the cell's lower texture corner.
  EXPECT_FLOAT_EQ(v[0].x, static_cast<float>(-scene.Aspect));
  // 24 of 240 pixels down is 1 - 2 * 24 / 240 = 0.8.
  EXPECT_FLOAT_EQ(v[0].y, 0.8f);
  EXPECT_FLOAT_EQ(v[0].s, 0.25f);
  EXPECT_FLOAT_EQ(v[0].t, 0.875f);
  EXPECT_FLOAT_EQ(v[2].x, static_cast<float>(scene.Aspect * (2 * 32 / 320.0 - 1)));
  EXPECT_FLOAT_EQ(v[2].y, 1.0f);
  EXPECT_FLOAT_EQ(v[2].t, 0.9375f);
}

} // namespace
