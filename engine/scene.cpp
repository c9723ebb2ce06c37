/*
 * Sets up the GL state a frame is drawn with and converts picture points back to view-space or
 * world positions. InitGL must succeed first: it binds the context, remembers the window and fills
 * in the size and aspect that the screen quads use. ScreenToWorld works from whatever matrices,
 * viewport and depth buffer are current when it is called.
 */
#include "engine/scene.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

#include <algorithm>

#include "engine/texture_cache.h"
#include "platform/sdl/game_window.h"

namespace {

TKVOGL_Light InitialLight(int32_t id, TVec4d position, TColor4 ambient) {
  TKVOGL_Light light;
  light.Enabled = 1;
  light.LightId = id;
  light.Position = position;
  light.Ambient = ambient;
  light.Diffuse = {0.7f, 0.7f, 0.7f, 1};
  light.Specular = {1, 1, 1, 1};
  light.Directional = 0;
  return light;
}

} // namespace

// The pixel format (double buffer, 24-bit colour and depth, stencil) is asked for when the
// window is created.
bool TKVOGL_Scene::InitGL(const TGameWindow& window, double zNear, double zFar) {
  // The three checks come before any member is changed, so a failed call leaves the scene as it
  // was.
  if (!window.Window || !window.Context) return false;
  if (SDL_GL_MakeCurrent(window.Window, window.Context) != 0) return false;
  if (SDL_GL_GetCurrentContext() != window.Context) return false;
  // Only the address is kept, so the window must outlive the scene's use of it.
  Window = &window;

  const int width = window.PictureSize.Width, height = window.PictureSize.Height;
  // Has to precede the camera's projection, because it resets the projection matrix to identity.
  SetViewport(width, height);
  glEnable(GL_DEPTH_TEST);
  Width = width;
  Height = height;
  // A height of 0 counts as 1 to avoid dividing by zero; 800 x 600 gives 1.333.
  Aspect = static_cast<double>(width) / std::max(height, 1);

  Camera = {};
  Camera.Perspective = 1;
  Camera.Fov = 90;
  Camera.ZNear = zNear;
  Camera.ZFar = zFar;
  Camera.ApplyProjection(width, height);

  Light0 = InitialLight(GL_LIGHT0, {0, 1, 0, 1}, {0, 0, 0, 1});
  glEnable(GL_LIGHTING);
  Light0.ApplyLight();
  Light1 = InitialLight(GL_LIGHT1, {0, 0.016, 0, 1}, {1, 1, 1, 1});
  Light1.ApplyLight();

  Fog = {};
  Fog.Color = {1, 1, 1, 1};
  Fog.Start = 1000;
  Fog.End = 100000;
  Fog.Mode = 1;
  Fog.Density = 0.1f;
  Fog.NicestHint = 1;
  Fog.Enabled = 0;
  ApplyFog(Fog);

  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  // Texture names belong to a GL context, so entries from an earlier one must not be matched in
  // this one.
  ResetTextureCache(TextureCache);
  return true;
}

// Width, Height and Aspect are not touched, and the projection has to be applied again afterwards.
void TKVOGL_Scene::SetViewport(int32_t width, int32_t height) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glViewport(0, 0, width, height);
  glMatrixMode(GL_MODELVIEW);
}

void TKVOGL_Scene::SetVSync(uint8_t mode) {
  if (mode > 1) return;
  if (GetSwapInterval() != mode) SetSwapInterval(mode);
}

void TKVOGL_Scene::SwapBuffers() const {
  if (Window) SwapGameWindow(*Window);
}

TVec4d TKVOGL_Scene::ScreenToWorld(int32_t x, int32_t y) const {
  GLint viewport[4];
  GLdouble modelview[16], projection[16];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  // In a viewport 600 high, row 0 becomes 599 and row 599 becomes 0.
  const GLint wy = viewport[3] - y - 1; // GL's window y grows upwards

  // The far plane unless a drawn pixel lies under the point.
  GLfloat depth = 1.0f;
  const bool inside = x >= viewport[0] && x < viewport[0] + viewport[2] && wy >= viewport[1] &&
                      wy < viewport[1] + viewport[3];
  // Reads the depth buffer as it stands, so call this after drawing and before the next clear.
  if (inside) glReadPixels(x, wy, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);

  GLdouble ox = 0, oy = 0, oz = 0;
  if (gluUnProject(x, wy, depth, modelview, projection, viewport, &ox, &oy, &oz) != GL_TRUE)
    return {0, 0, 0, 1};
  return {ox, oy, oz, 1};
}
