#include <gtest/gtest.h>

#include <array>

#include "presentation/world/view_volume.h"
#include "support/named_case.h"

namespace {

// A perspective looking down -z: x and y within -w..w with w = -z, z within -w..w between the
// near plane at 1 and the far plane at 3.
TViewVolume Perspective() {
  TViewVolume v{};
  v.Clip = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0};
  return v;
}

using named_case::PrintTo;

struct TVolumeCase {
  const char* Name;
  TPoint3 Low, High;
  double Margin;
  bool Outside;
};

class ViewVolume : public ::testing::TestWithParam<TVolumeCase> {};

TEST_P(ViewVolume, BoxesWhollyBeyondOneSideAreOutside) {
  const TVolumeCase& c = GetParam();
  EXPECT_EQ(BoxOutside(Perspective(), c.Low, c.High, c.Margin), c.Outside) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ViewVolume,
    ::testing::Values(
        TVolumeCase{"inside", {-0.5, -0.5, -2.5}, {0.5, 0.5, -1.5}, 0, false},
        TVolumeCase{"right", {2.1, -0.5, -2}, {3, 0.5, -1.9}, 0, true},
        TVolumeCase{"left", {-3, -0.5, -2}, {-2.1, 0.5, -1.9}, 0, true},
        TVolumeCase{"above", {-0.5, 2.1, -2}, {0.5, 3, -1.9}, 0, true},
        TVolumeCase{"below", {-0.5, -3, -2}, {0.5, -2.1, -1.9}, 0, true},
        TVolumeCase{"beyond the far plane", {-0.1, -0.1, -5}, {0.1, 0.1, -3.2}, 0, true},
        TVolumeCase{"behind the eye", {-0.1, -0.1, 0.5}, {0.1, 0.1, 2}, 0, true},
        // Straddling a side, or corners beyond different sides, may show.
        TVolumeCase{"across the right side", {1.5, -0.5, -2}, {2.5, 0.5, -1.9}, 0, false},
        TVolumeCase{"left and right of the view", {-3, -0.5, -2}, {3, 0.5, -1.9}, 0, false},
        TVolumeCase{"across the near plane", {-0.1, -0.1, -1.5}, {0.1, 0.1, 1}, 0, false},
        // Just beyond a side the margin keeps it.
        TVolumeCase{"within the margin", {2.0001, -0.5, -2}, {2.01, 0.5, -2}, 0, false},
        // A wider margin keeps boxes further off, as for wide lines.
        TVolumeCase{"beyond a narrow margin", {2.1, -0.5, -2}, {2.2, 0.5, -2}, 0, true},
        TVolumeCase{"within a wide margin", {2.1, -0.5, -2}, {2.2, 0.5, -2}, 0.1, false}));

} // namespace
