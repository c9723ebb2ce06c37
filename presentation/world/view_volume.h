#pragma once
// The view volume as the GL matrices set it, for skipping what cannot reach the screen.

#include <array>

struct TViewVolume {
  std::array<double, 16> Clip; // projection times modelview, column-major
};

using TPoint3 = std::array<double, 3>;

// From the projection and modelview matrices set now.
TViewVolume CurrentViewVolume();

// True when the whole box from low to high lies beyond one side of the volume by more than
// margin (a share of the half screen) and a little more for the GL's float arithmetic: nothing
// drawn inside it reaches a pixel.
bool BoxOutside(const TViewVolume& volume, const TPoint3& low, const TPoint3& high, double margin);

// BoxOutside without a margin, for a box in the coordinates the current modelview places.
bool BoxOutsideCurrentView(const TPoint3& low, const TPoint3& high);
