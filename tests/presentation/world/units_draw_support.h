#pragma once
// Stand-ins for the drawing tests of units, balls and effects: flat coloured display lists in
// place of models, one-colour textures, and a camera looking straight down at a board point.

#include <GL/gl.h>

#include <array>
#include <cstdint>

#include "../view_fixture.h"
#include "gl_support/gl_state.h"

// A square of half-size half in the model's XY plane, drawn unlit and untextured in (r, g, b);
// the state it changes is put back at its end.
GLuint FlatSquareList(float r, float g, float b, float half);
// A one-texel texture of the colour, filtered without mipmaps.
GLuint SolidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
// The modelview looks down from height above (x, 0, z): world +x to the right, -z up the screen,
// (x, z) at the window centre.
void LookDownAt(float x, float z, float height);
// Clears colour and depth to the colour.
void ClearTo(float r, float g, float b);
// The largest value of one channel over a square of pixels around (x, y).
int BrightestNear(int x, int y, int radius, int channel);


// A unit drawing fixture: the player creature in slot 1 at (kX, 0, kZ), flat board at floor 0,
// the camera looking down on it.
class UnitsDrawTest : public ViewTest {
protected:
  static constexpr float kX = 20, kZ = 20;
  void SetUp() override;
  // Puts an active, alive unit of the kind at (x, y, z) into slot i (count grows to i).
  TUnit& PlaceUnit(int32_t i, int32_t kind, float x, float y, float z);
  TWorld& W() { return host.World(); }
};
