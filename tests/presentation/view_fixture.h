#pragma once
// A hidden game window with the scene set up, and a view over a headless form (needs a display:
// the tests run under Xvfb with Mesa). The pointer is whatever the test puts in mouseX/mouseY.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "gl_support/gl_pixels.h"
#include "platform/sdl/game_window.h"
#include "presentation/view.h"
#include "support/host.h"

class ViewTest : public ::testing::Test {
protected:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 300;

  void SetUp() override;
  void TearDown() override;

  std::array<int, 4> Pixel(int x, int y) const { return ReadPixel(x, y); }

  THeadlessHost host;
  TGameWindow window;
  std::unique_ptr<TView> view;
  int mouseX = 0, mouseY = 0;
};
