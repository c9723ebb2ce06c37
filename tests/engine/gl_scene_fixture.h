#pragma once
// A hidden 320 x 240 game window with the scene set up on it (needs a display: the tests run
// under Xvfb with Mesa).

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cstdint>

#include "engine/scene.h"
#include "gl_support/gl_pixels.h"
#include "platform/sdl/game_window.h"

class GlScene : public ::testing::Test {
protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override;
  void TearDown() override;

  // What the screen quads expect: modelview identity, the scene camera's 90-degree projection,
  // no lighting or depth test, white texturing, a black frame.
  void PrepareScreenDrawing();
  // The colour at a GL window pixel (origin bottom left).
  std::array<int, 4> Pixel(int x, int y) const;

  TGameWindow window;
  TKVOGL_Scene scene;
};
