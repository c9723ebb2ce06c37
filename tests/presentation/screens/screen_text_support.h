#pragma once
// Helpers for the screen tests: plain one-colour textures and pixels by top-left coordinates.

#include <GL/gl.h>

#include <array>
#include <cstdint>

#include "../view_fixture.h"

// A 2 x 2 texture of one colour, nearest filtering, no mipmaps.
inline int32_t SolidTexture(uint8_t r, uint8_t g, uint8_t b) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  const std::array<uint8_t, 16> texels = {r, g, b, 255, r, g, b, 255, r, g, b, 255, r, g, b, 255};
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return static_cast<int32_t>(name);
}

class ScreenTest : public ViewTest {
protected:
  // The pixel at (x, y) counted from the top left of the window.
  std::array<int, 4> At(int x, int y) const { return Pixel(x, kHeight - 1 - y); }
  void ClearTo(float r, float g, float b) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // A white outline font over a black fill font, a black logo and a black backdrop.
  void PlainScreenTextures() {
    view->FontRTexture = SolidTexture(255, 255, 255);
    view->Font2Texture = SolidTexture(0, 0, 0);
    view->LogoTexture = SolidTexture(0, 0, 0);
    view->MrTexture = SolidTexture(0, 0, 0);
  }
};
