/*
 * Opens the window, points a view at it and sets up GL for each test; the view must go before the
 * window it points to.
 */
#include "view_fixture.h"

#include <SDL.h>

#include <string>

void ViewTest::SetUp() {
  std::string error;
  ASSERT_TRUE(OpenGameWindow({kWidth, kHeight, false, true}, window, error)) << error;
  view = std::make_unique<TView>(host.Form());
  view->Window = &window;
  view->MousePosition = [this](int& x, int& y) {
    x = mouseX;
    y = mouseY;
  };
  ASSERT_TRUE(view->Scene.InitGL(window, 0.1, 250));
}

void ViewTest::TearDown() {
  view.reset();
  CloseGameWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
