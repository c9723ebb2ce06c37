/*
 * Pushes camera, light and fog fields into OpenGL's fixed-function state. The calls act on the
 * current context, and their order matters: the view must be on the modelview matrix before a
 * light that is fixed in the world is applied.
 */
#include "engine/camera_light_fog.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

void TKVOGL_Camera::ApplyView() const {
  const double pitch = Rotation.x, yaw = Rotation.y, roll = Rotation.z;
  TVec3d centre = Target;
  // The centre lies one unit ahead of the camera; zero pitch and yaw look along +z.
  if (LookMode == 1)
    centre = {Position.x + std::cos(pitch) * std::sin(yaw), Position.y + std::sin(pitch),
              Position.z + std::cos(pitch) * std::cos(yaw)};
  gluLookAt(Position.x, Position.y, Position.z, centre.x, centre.y, centre.z, std::sin(roll),
            std::cos(roll), 0);
}

void TKVOGL_Camera::ApplyProjection(int32_t width, int32_t height) {
  glMatrixMode(GL_PROJECTION);
  // The lower bound of 1 avoids a division by zero when the window has no height.
  const double a = static_cast<double>(width) / std::max(height, 1);
  glLoadIdentity();
  if (Perspective == 1)
    gluPerspective(Fov, a, ZNear, ZFar);
  else
    glOrtho(-a, a, -1, 1, ZNear, ZFar);
  Aspect = a;
  glMatrixMode(GL_MODELVIEW);
}

void TKVOGL_Light::ApplyLight() {
  const GLenum id = static_cast<GLenum>(LightId);
  if (Enabled == 1)
    glEnable(id);
  else
    glDisable(id);
  // To GL, w = 0 means a direction and w = 1 a point in space.
  Position.w = Directional == 1 ? 0 : 1;
  const GLfloat position[4] = {static_cast<GLfloat>(Position.x), static_cast<GLfloat>(Position.y),
                               static_cast<GLfloat>(Position.z), static_cast<GLfloat>(Position.w)};
  glLightfv(id, GL_POSITION, position);
  // GL reads four floats from this address, so r must be followed directly by the other three
  // components.
  glLightfv(id, GL_AMBIENT, &Ambient.r);
  glLightfv(id, GL_DIFFUSE, &Diffuse.r);
  glLightfv(id, GL_SPECULAR, &Specular.r);
}

void ApplyFog(const TKVOGL_Fog& fog) {
  if (fog.Enabled == 1)
    glEnable(GL_FOG);
  else
    glDisable(GL_FOG);
  static constexpr GLint kModes[3] = {GL_LINEAR, GL_EXP, GL_EXP2};
  if (fog.Mode < 3) glFogi(GL_FOG_MODE, kModes[fog.Mode]);
  glFogfv(GL_FOG_COLOR, &fog.Color.r);
  glFogf(GL_FOG_START, fog.Start);
  glFogf(GL_FOG_END, fog.End);
  glFogf(GL_FOG_DENSITY, fog.Density);
  if (fog.NicestHint == 1) glHint(GL_FOG_HINT, GL_NICEST);
}
