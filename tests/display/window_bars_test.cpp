// On the screen the test runs on: the pointer of a mouse in a bar shows whole at the picture's
// edge.

#include <gtest/gtest.h>

#include <string>

#include "display_stage.h"

namespace {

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
  } places[] = {{"left", 0, h / 2},      {"right", w, h / 2},   {"top", w / 2, 0},
                {"bottom", w / 2, h},     {"top left", 0, 0},    {"top right", w, 0},
                {"bottom left", 0, h},    {"bottom right", w, h}};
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
