#pragma once
// The game's 4:3 picture and the window it is shown in: the picture's size for a wanted size,
// the rectangle of the window it fills, and window points in the picture's pixels.

#include "platform/screen_mode.h"

// A rectangle of window pixels, origin at the top left.
struct TWindowRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
};

bool IsFourByThree(TScreenSize size);
// The largest 4:3 size inside the given one (the size itself when it is 4:3); 0 x 0 when none.
TScreenSize FourByThreeInside(TScreenSize size);
// The largest rectangle of the picture's shape, centred in the window.
TWindowRect FitPicture(TScreenSize window, TScreenSize picture);
// A window point in picture pixels, clamped to the picture.
void WindowToPicture(const TWindowRect& fit, TScreenSize picture, int& x, int& y);
