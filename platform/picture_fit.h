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
// The largest 4:3 size that fits both the wanted size and the room (a window, a driver's limits).
TScreenSize FourByThreeWithin(TScreenSize wanted, TScreenSize room);
// Where the picture lies in the window, centred: the largest 4:3 size inside the window is shown
// 1:1, any other picture scaled to the largest rectangle of its shape.
TWindowRect FitPicture(TScreenSize window, TScreenSize picture);
// A window point in picture pixels, clamped to the picture.
void WindowToPicture(const TWindowRect& fit, TScreenSize picture, int& x, int& y);
