#include "presentation/screens/screen_text.h"

#include <gtest/gtest.h>

#include "presentation/view.h"
#include "screen_text_support.h"

namespace {

struct PlacementCase {
  int32_t Width, Height;
  double X, Y;
  TTextSize Size;
  TPixelRect Rect;
  int32_t Spacing;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
  *os << c.Width << "x" << c.Height << " at " << c.X << " " << c.Y;
}

class TextPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(TextPlacementTest, RectangleAndSpacing) {
  const PlacementCase& c = GetParam();
  const TTextPlacement at = TextRulePlacement(c.Width, c.Height, c.X, c.Y, c.Size);
  EXPECT_EQ(at.Rect.Left, c.Rect.Left);
  EXPECT_EQ(at.Rect.Top, c.Rect.Top);
  EXPECT_EQ(at.Rect.Right, c.Rect.Right);
  EXPECT_EQ(at.Rect.Bottom, c.Rect.Bottom);
  EXPECT_EQ(at.Spacing, c.Spacing);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, TextPlacementTest,
    ::testing::Values(
        // The score line: y from 364 + 3 to 364 + 41 at 800 x 600, 524 + 4 to 524 + 59 larger.
        PlacementCase{800, 600, 10, 39.7, kScreenText, {88, 367, 134, 405}, -25},
        PlacementCase{1152, 864, 10, 39.7, kScreenText, {127, 528, 193, 583}, -36},
        // The seconds text keeps its place relative to the width: 893 + 5 on 1280 x 1024.
        PlacementCase{1280, 1024, 84.7, 62.0, kHudText, {1097, 898, 1157, 951}, -32},
        // Halves go to the even neighbour: 0.5 -> 0 and 1.5 -> 2.
        PlacementCase{800, 600, 0.0625, 0.1875 - 7.8, kHudText, {8, 5, 46, 36}, -20},
        // Negative places (the HUD's top row) round the same way.
        PlacementCase{400, 300, 6.1, -5.7, kHudText, {28, 10, 47, 25}, -10}));

TEST(CentredText, MovesLeftByTheLengthOverTheDivisor) {
  EXPECT_DOUBLE_EQ(CentredTextX(0, 2), 50);
  EXPECT_DOUBLE_EQ(CentredTextX(10, 2), 50 - 15.5);
  EXPECT_DOUBLE_EQ(CentredTextX(11, 2.2), 50 - 11 * 3.1 / 2.2);
}

// Glyph k of a text at x spans x + 1 .. x + 6.8, moved 2.7 k to the right (percent of the width).
TEST(TextInsideWidth, FirstAndLastGlyphRectanglesAgainstTheEdges) {
  const struct {
    double X;
    size_t N;
    bool Inside;
  } cases[] = {{-1, 5, true},  {-1.01, 5, false}, {93.1, 1, true}, {93.3, 1, false},
               {-1, 35, true}, {-1, 36, false},   {-50, 0, true}};
  for (const auto& c : cases)
    EXPECT_EQ(TextInsideWidth(c.X, c.N, kScreenText), c.Inside) << c.X << " " << c.N;
}

// Outline font in TextColorA, then fill font in TextColorB, added into the same rectangle.
TEST_F(ScreenTest, TextRuleDrawsBothLayersIntoTheGlyphRectangle) {
  view->FontRTexture = SolidTexture(255, 255, 255);
  view->Font2Texture = SolidTexture(255, 255, 255);
  host.Form().TextColorA = {200, 0, 0};
  host.Form().TextColorB = {0, 100, 0};
  ClearTo(0, 0, 0);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  DrawTextRule(*view, 10, 20, 5.8, 6.8, -3.1, "AB");
  // 400 x 300: the first glyph (44, 105)-(67, 123), the second 11 pixels further right.
  const TTextPlacement at = TextRulePlacement(kWidth, kHeight, 10, 20, kScreenText);
  ASSERT_EQ(at.Rect.Left, 44);
  ASSERT_EQ(at.Rect.Top, 105);
  ASSERT_EQ(at.Spacing, -12);
  EXPECT_TRUE(ColourNear(At(50, 115), {200, 100, 0}));
  EXPECT_TRUE(ColourNear(At(72, 115), {200, 100, 0}));
  EXPECT_TRUE(ColourNear(At(50, 100), {0, 0, 0}));
  EXPECT_TRUE(ColourNear(At(82, 115), {0, 0, 0}));
}

} // namespace
