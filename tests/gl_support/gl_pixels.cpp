/*
 * Reads one RGBA pixel from the current GL context's read buffer and compares colours channel by
 * channel for test assertions.
 */
#include "gl_support/gl_pixels.h"

#include <GL/gl.h>

#include <cstdlib>

std::array<int, 4> ReadPixel(int x, int y) {
  unsigned char p[4] = {};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult ColourNear(const std::array<int, 4>& actual, std::array<int, 3> rgb,
                                      int tolerance) {
  // Alpha is not compared. The first channel beyond the tolerance fails, and the message gives
  // both full colours.
  for (int c = 0; c < 3; ++c)
    if (std::abs(actual[c] - rgb[c]) > tolerance)
      return ::testing::AssertionFailure()
             << "colour (" << actual[0] << ", " << actual[1] << ", " << actual[2] << "), expected ("
             << rgb[0] << ", " << rgb[1] << ", " << rgb[2] << ")";
  return ::testing::AssertionSuccess();
}
