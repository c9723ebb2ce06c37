#include "platform/picture_fit.h"

#include <algorithm>
#include <cstdint>

namespace {

// The pixel whose centre lies at the point's place along one side.
int Scale(int at, int from, int to) {
  const int64_t scaled = (2 * static_cast<int64_t>(at) + 1) * to / (2 * static_cast<int64_t>(from));
  return std::clamp(static_cast<int>(scaled), 0, to - 1);
}

} // namespace

bool IsFourByThree(TScreenSize size) {
  return size.Width > 0 && size.Width * 3 == size.Height * 4;
}

TScreenSize FourByThreeInside(TScreenSize size) {
  const int unit = std::max(0, std::min(size.Width / 4, size.Height / 3));
  return {4 * unit, 3 * unit};
}

TScreenSize FourByThreeWithin(TScreenSize wanted, TScreenSize room) {
  return FourByThreeInside(
      {std::min(wanted.Width, room.Width), std::min(wanted.Height, room.Height)});
}

TWindowRect FitPicture(TScreenSize window, TScreenSize picture) {
  if (window.Width <= 0 || window.Height <= 0 || picture.Width <= 0 || picture.Height <= 0)
    return {};
  TWindowRect fit{0, 0, window.Width, window.Height};
  if (picture == FourByThreeInside(window)) {
    // Scaled by the few pixels to the window's edge it would only blur.
    fit.Width = picture.Width;
    fit.Height = picture.Height;
  } else {
    // Width over height compared without rounding: the side that limits the picture fills.
    const int64_t wide = static_cast<int64_t>(window.Width) * picture.Height;
    const int64_t tall = static_cast<int64_t>(window.Height) * picture.Width;
    if (wide > tall)
      fit.Width = static_cast<int>(tall / picture.Height);
    else
      fit.Height = static_cast<int>(wide / picture.Width);
  }
  fit.X = (window.Width - fit.Width) / 2;
  fit.Y = (window.Height - fit.Height) / 2;
  return fit;
}

void WindowToPicture(const TWindowRect& fit, TScreenSize picture, int& x, int& y) {
  if (fit.Width <= 0 || fit.Height <= 0 || picture.Width <= 0 || picture.Height <= 0) {
    x = y = 0;
    return;
  }
  x = Scale(x - fit.X, fit.Width, picture.Width);
  y = Scale(y - fit.Y, fit.Height, picture.Height);
}
