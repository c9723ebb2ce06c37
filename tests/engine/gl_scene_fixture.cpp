/*
 * Opens the hidden window and its scene before a test, closes them after it, and gives tests a
 * known drawing state and a way to read pixels back.
 */
#include "gl_scene_fixture.h"

#include <SDL.h>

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
  // The field of view must be set before ApplyProjection builds the matrix from the camera.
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

std::array<int, 4> GlScene::Pixel(int x, int y) const { return ReadPixel(x, y); }
