#pragma once
// Reading pixels back from the frame buffer in GL tests.

#include <gtest/gtest.h>

#include <array>

// The colour at a GL window pixel (origin bottom left).
std::array<int, 4> ReadPixel(int x, int y);

// Per-channel closeness of two colours.
::testing::AssertionResult ColourNear(const std::array<int, 4>& actual, std::array<int, 3> rgb,
                                      int tolerance = 2);
