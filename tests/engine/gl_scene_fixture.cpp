#include "gl_scene_fixture.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

void GlScene::SetUp() {
  std::string error;
  ASSERT_TRUE(OpenGameWindow({kWidth, kHeight, false, true}, window, error)) << error;
  ASSERT_TRUE(scene.InitGL(window, 0.1, 250));
}

void GlScene::TearDown() {
  CloseGameWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlScene::PrepareScreenDrawing() {
  scene.Camera.Fov = 90;
  scene.Camera.ApplyProjection(scene.Width, scene.Height);
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glColor4f(1, 1, 1, 1);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::array<int, 4> GlScene::Pixel(int x, int y) const {
  unsigned char p[4] = {};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult ColourNear(const std::array<int, 4>& actual, std::array<int, 3> rgb,
                                      int tolerance) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(actual[c] - rgb[c]) > tolerance)
      return ::testing::AssertionFailure()
             << "colour (" << actual[0] << ", " << actual[1] << ", " << actual[2] << "), expected ("
             << rgb[0] << ", " << rgb[1] << ", " << rgb[2] << ")";
  return ::testing::AssertionSuccess();
}
