#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "../view_fixture.h"
#include "game/short_string.h"
#include "presentation/screens/front_end.h"
#include "presentation/screens/menu.h"
#include "support/host.h"
#include "support/named_case.h"

namespace {

struct TScaleCase {
  int32_t X, Y, Width, Height;
  int32_t WantX, WantY;
};

// Fractions are dropped.
const TScaleCase kScaleCases[] = {
    {0, 0, 1024, 768, 0, 0},         {1023, 767, 1024, 768, 799, 599},
    {512, 384, 1024, 768, 400, 300}, {1, 1, 1024, 768, 0, 0},
    {2, 2, 1024, 768, 1, 1},         {200, 150, 400, 300, 400, 300},
    {639, 479, 640, 480, 798, 598},  {5, 5, 0, 0, 0, 0},
};

TEST(MenuPointer, ScalesToTheVirtualScreen) {
  for (const TScaleCase& c : kScaleCases) {
    const TMenuPointer p = ScaleMenuPointer(c.X, c.Y, c.Width, c.Height);
    EXPECT_EQ(p.X, c.WantX) << c.X << "," << c.Y << " of " << c.Width;
    EXPECT_EQ(p.Y, c.WantY) << c.X << "," << c.Y << " of " << c.Width;
  }
}

struct THoverCase {
  int32_t X, Y;
  bool Want;
};

// The New game button's hit rectangle (15, 520)-(189, 570), edges included.
const THoverCase kHoverCases[] = {
    {15, 520, true},  {189, 570, true},  {15, 570, true},   {189, 520, true},  {100, 545, true},
    {14, 545, false}, {190, 545, false}, {100, 519, false}, {100, 571, false},
};

TEST(MenuPointer, HoverIncludesAllFourEdges) {
  const TMenuRect newGame = kMainMenuButtons[0].Hit;
  for (const THoverCase& c : kHoverCases)
    EXPECT_EQ(Hovered({c.X, c.Y}, newGame), c.Want) << c.X << "," << c.Y;
}

TEST(MenuPointer, ContinueAndTopScoresHitRectangles) {
  const auto hit = [](int i, int32_t x, int32_t y) {
    return Hovered({x, y}, kMainMenuButtons[i].Hit);
  };
  EXPECT_TRUE(hit(1, 195, 530));
  EXPECT_FALSE(hit(0, 195, 530));
  // On the Top scores picture, but Continue's hit rectangle.
  EXPECT_TRUE(Hovered({368, 530}, kMainMenuButtons[2].Picture));
  EXPECT_FALSE(hit(2, 368, 530));
  EXPECT_TRUE(hit(1, 368, 530));
  // Between the hit rectangles nothing is hovered.
  for (int32_t x : {190, 191, 192, 193, 395, 542, 545, 668, 671, 776})
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(hit(i, x, 545)) << x << " " << i;
}

struct TClickCase {
  bool Hovered;
  uint8_t MouseLeft;
  float FadeAlpha;
  bool Want;
};

const TClickCase kClickCases[] = {
    {true, 1, 0, true},       {false, 1, 0, false},   {true, 0, 0, false},
    {true, 1, 0.001f, false}, {true, 1, -0.5f, true},
};

TEST(MenuClickRule, ActsOnlyHoveredHeldAndClear) {
  THeadlessHost host;
  TView view(host.Form());
  for (const TClickCase& c : kClickCases) {
    host.Form().MouseLeft = c.MouseLeft;
    host.World().FadeColor.a = c.FadeAlpha;
    EXPECT_EQ(MenuClicks(view, c.Hovered), c.Want)
        << c.Hovered << " " << int(c.MouseLeft) << " " << c.FadeAlpha;
  }
}

TEST(MenuText, BlankLikeHasOneBlankPerCharacter) {
  uint8_t name[256];
  ToShortString(name, "");
  EXPECT_EQ(BlankLike(name), "");
  ToShortString(name, "Name");
  EXPECT_EQ(BlankLike(name), "    ");
  ToShortString(name, std::string(255, 'x'));
  EXPECT_EQ(BlankLike(name), std::string(255, ' '));
}

using MenuPointerDrawing = ViewTest;

// The pointer reads the window position once and draws a 32-pixel square from one pixel above
// and left of it (16 window pixels at half scale).
TEST_F(MenuPointerDrawing, DrawsTheCursorAtThePointer) {
  mouseX = 100;
  mouseY = 100;
  const TMenuPointer p = ReadMenuPointer(*view);
  EXPECT_EQ(p.X, 200);
  EXPECT_EQ(p.Y, 200);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_COLOR_MATERIAL);
  view->CursorTexture = 0; // a plain rectangle
  DrawMenuPointer(*view, p);
  // Window pixel (x, y) from the top is GL row 300 - 1 - y.
  EXPECT_TRUE(ColourNear(Pixel(108, 299 - 108), {255, 255, 255}));
  EXPECT_TRUE(ColourNear(Pixel(98, 299 - 108), {0, 0, 0}));
  EXPECT_TRUE(ColourNear(Pixel(108, 299 - 117), {0, 0, 0}));
}

struct TEdgeCase {
  const char* Name;
  int X, Y; // window pixels, from the top left
};

// The platform holds the pointer on the picture's last pixel while the mouse is in a bar.
const TEdgeCase kEdgeCases[] = {
    {"TopLeft", 0, 0},         {"RightEdge", 399, 150}, {"BottomEdge", 200, 299},
    {"BottomRight", 399, 299}, {"TopRight", 399, 0},    {"BottomLeft", 0, 299},
};

// The 32-unit square, 16 x 16 window pixels, stays in the picture wherever the pointer is, but for
// its margin of one unit above and left of the hot spot at those edges.
TEST_F(MenuPointerDrawing, KeepsTheWholeCursorInThePictureAtEveryEdge) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_COLOR_MATERIAL);
  view->CursorTexture = 0;
  std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
  for (const TEdgeCase& c : kEdgeCases) {
    mouseX = c.X;
    mouseY = c.Y;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawMenuPointer(*view, ReadMenuPointer(*view));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    int lit = 0;
    for (size_t i = 0; i < rgb.size(); i += 3) lit += rgb[i] > 128 ? 1 : 0;
    // The margin's unit is half a pixel: at the left edge the square loses its first column (at
    // the top the half pixel falls on the row's edge, which the square keeps).
    const int columns = c.X == 0 ? 15 : 16;
    EXPECT_EQ(lit, columns * 16) << c.Name;
  }
}

} // namespace
