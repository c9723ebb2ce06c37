#pragma once
// The GL state one drawing leaves for the next, read back for comparison.

#include <GL/gl.h>

#include <array>

struct TDrawState {
  std::array<GLfloat, 4> Colour, TexCoord, Normal, Diffuse, Ambient, Specular, Emission;
  GLfloat Shininess;
  GLint Texture, Env, BlendSrc, BlendDst, Front, Shade;
  GLboolean DepthMask, Textured, Blended, Lit, Culled, RescaledNormals, SphereMapped;
  bool operator==(const TDrawState&) const = default;
};

TDrawState DrawStateNow();
