#include "units_draw_support.h"

#include <GL/glu.h>

#include <algorithm>
#include <cstring>

GLuint FlatSquareList(float r, float g, float b, float half) {
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  // Push and pop are recorded in the list itself, so each call gives the caller back its lighting,
  // texturing, culling and colour.
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
  glColor4f(r, g, b, 1);
  glBegin(GL_QUADS);
  glVertex3f(-half, -half, 0);
  glVertex3f(half, -half, 0);
  glVertex3f(half, half, 0);
  glVertex3f(-half, half, 0);
  glEnd();
  glPopAttrib();
  glEndList();
  return list;
}

GLuint SolidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  const uint8_t texel[4] = {r, g, b, a};
  // The default minifying filter needs mipmaps; with this single level the texture would be
  // incomplete and would not be applied.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  glBindTexture(GL_TEXTURE_2D, 0);
  return name;
}

void LookDownAt(float x, float z, float height) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Up is -z because the view runs along y, and an up vector of +y would be parallel to it.
  gluLookAt(x, height, z, x, 0, z, 0, 0, -1);
}

void ClearTo(float r, float g, float b) {
  glClearColor(r, g, b, 1);
  glClearDepth(1);
  // glClear leaves the depth buffer untouched while depth writes are off, as an earlier pass may
  // have left them.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

int BrightestNear(int x, int y, int radius, int channel) {
  int best = 0;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      best = std::max(best, ReadPixel(x + dx, y + dy)[channel]);
  return best;
}

void UnitsDrawTest::SetUp() {
  ViewTest::SetUp();
  if (HasFatalFailure()) return;
  W().Floor = 0;
  W().Hero = 1;
  W().Params().DayColor = {1, 1, 1, 1};
  W().UnitCount = 0;
  PlaceUnit(1, 1, kX, 0, kZ);
  host.Form().PlayerUnit = 1;
  glDepthFunc(GL_LEQUAL);
  LookDownAt(kX, kZ, 10);
}

TUnit& UnitsDrawTest::PlaceUnit(int32_t i, int32_t kind, float x, float y, float z) {
  TUnit& u = W().Units[i];
  // Wipes whatever the slot held, so any further fields must be set after this call.
  std::memset(&u, 0, sizeof u);
  u.Active = 1;
  u.Alive = 1;
  u.Kind = kind;
  u.Pos = {x, y, z};
  W().UnitCount = std::max(W().UnitCount, i);
  return u;
}
