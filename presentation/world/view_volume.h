#pragma once
// The view volume as the GL matrices set it, for skipping models that cannot reach the screen.

#include <array>

struct TViewVolume {
  std::array<double, 16> Clip; // projection times modelview, column-major
};

// From the projection and modelview matrices set now.
TViewVolume CurrentViewVolume();

// True when every corner lies beyond one and the same side of the volume, by a margin wide
// enough for the GL's float arithmetic: nothing drawn inside such corners reaches a pixel.
bool CornersOutside(const TViewVolume& volume, const std::array<std::array<double, 3>, 8>& corners);
