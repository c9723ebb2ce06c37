/*
 * Takes a real window through its whole life: open, draw one frame, swap, close. The context has
 * to offer at least 24 depth bits and one stencil bit.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>

#include "platform/sdl/game_window.h"

// Needs a display: the test command runs everything under Xvfb.
TEST(GameWindow, OpensAGlContextClearsAndReadsBackThenCloses) {
  TGameWindow window;
  std::string error;
  ASSERT_TRUE(OpenGameWindow({320, 240, false, true}, window, error)) << error;
  int w = 0, h = 0;
  DrawableSize(window, w, h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  GLint depthBits = 0, stencilBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
  EXPECT_GE(depthBits, 24);
  EXPECT_GE(stencilBits, 1);

  // The pixel is read before the swap, because the back buffer's contents are undefined after it.
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  unsigned char pixel[4] = {};
  glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(pixel[0], 255);
  EXPECT_EQ(pixel[1], 0);
  SwapGameWindow(window);
  CloseGameWindow(window);
  EXPECT_EQ(window.Window, nullptr);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
