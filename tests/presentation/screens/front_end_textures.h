#pragma once
// One-texel textures of a single colour for the front-end drawing tests.

#include <GL/gl.h>

#include <cstdint>

inline int32_t SolidTexture(uint8_t r, uint8_t g, uint8_t b) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  const uint8_t texel[4] = {r, g, b, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return static_cast<int32_t>(name);
}
