// On the screen the test runs on: the bars around a picture that does not fill the window are
// black whatever the window held before, and the pointer of a mouse in a bar shows whole at the
// picture's edge.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "display_stage.h"

namespace {

bool FillsTheWindow(const TWindowRect& fit, TScreenSize window) {
  return fit.X == 0 && fit.Y == 0 && fit.Width == window.Width && fit.Height == window.Height;
}

struct TBar {
  const char* Name;
  TWindowRect Rect;
};

// The window's parts outside the picture: left and right of it, above and below it.
std::array<TBar, 4> Bars(const TWindowRect& fit, TScreenSize window) {
  const int right = fit.X + fit.Width, bottom = fit.Y + fit.Height;
  return {{{"left", {0, 0, fit.X, window.Height}},
           {"right", {right, 0, window.Width - right, window.Height}},
           {"top", {fit.X, 0, fit.Width, fit.Y}},
           {"bottom", {fit.X, bottom, fit.Width, window.Height - bottom}}}};
}

int LitPixels(const TBmpPicture& p, const TWindowRect& r) {
  int lit = 0;
  for (int y = r.Y; y < r.Y + r.Height; ++y)
    for (int x = r.X; x < r.X + r.Width; ++x) {
      const size_t i = (static_cast<size_t>(y) * p.Width + x) * 3;
      if ((p.Pixels[i] | p.Pixels[i + 1] | p.Pixels[i + 2]) != 0) ++lit;
    }
  return lit;
}

// The window's back buffer filled with a colour that no bar may keep.
void FillWindow(TFrameStage& stage) {
  ShowPictureInWindow(stage.Window); // leaves the window's buffers bound
  GLfloat kept[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, kept);
  glClearColor(1, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(kept[0], kept[1], kept[2], kept[3]);
  BindPictureBuffer(stage.Window.Picture);
}

TEST(WindowBars, AreBlackWhateverTheWindowHeld) {
  TDisplayStage s;
  ASSERT_TRUE(s.Opened()) << s.Error();
  const TWindowRect fit = s.Fit();
  const TScreenSize window = s.WindowSize();
  if (FillsTheWindow(fit, window)) GTEST_SKIP() << "the picture fills the window";
  s.ShowFrontEnd(TFrontEndState::MainMenu);
  FillWindow(s.Stage());
  const TBmpPicture shown = s.DrawWindow();
  for (const TBar& bar : Bars(fit, window)) {
    if (bar.Rect.Width > 0 && bar.Rect.Height > 0)
      EXPECT_EQ(LitPixels(shown, bar.Rect), 0) << bar.Name << " bar";
  }
}

bool Inside(const TInkBox& box, const TWindowRect& r) {
  return box.Left >= r.X && box.Top >= r.Y && box.Right < r.X + r.Width &&
         box.Bottom < r.Y + r.Height;
}

// With the mouse anywhere outside the picture, in a bar or on the window's edge, the pointer
// shows as large as in the middle of the picture, all of it inside the picture.
TEST(WindowBars, PointerShowsWholeAtEveryEdgeOfThePicture) {
  TDisplayStage s;
  ASSERT_TRUE(s.Opened()) << s.Error();
  const TWindowRect fit = s.Fit();
  const TScreenSize window = s.WindowSize();
  s.ShowFrontEnd(TFrontEndState::MainMenu);
  int32_t& cursor = s.View().CursorTexture;
  s.Stage().PointerX = fit.X + fit.Width / 2;
  s.Stage().PointerY = fit.Y + fit.Height / 2;
  const TInkBox middle = s.WindowInkOf(cursor);
  ASSERT_GT(middle.Pixels, 0);
  const int w = window.Width - 1, h = window.Height - 1;
  const struct {
    const char* Name;
    int X, Y;
  } places[] = {{"left", 0, h / 2},    {"right", w, h / 2},   {"top", w / 2, 0},
                {"bottom", w / 2, h},  {"top left", 0, 0},    {"top right", w, 0},
                {"bottom left", 0, h}, {"bottom right", w, h}};
  for (const auto& place : places) {
    s.Stage().PointerX = place.X;
    s.Stage().PointerY = place.Y;
    const TInkBox box = s.WindowInkOf(cursor);
    EXPECT_TRUE(Inside(box, fit)) << place.Name;
    // The pointer's ink over another part of the menu may lose an edge pixel to the background.
    EXPECT_GE(box.Right - box.Left, middle.Right - middle.Left - 2) << place.Name;
    EXPECT_GE(box.Bottom - box.Top, middle.Bottom - middle.Top - 2) << place.Name;
  }
}

} // namespace
