#include "platform/sdl/system_beep.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/game_window.h"
#include "support/bell_watch.h"

// The error beep reaches the X server as the bell of the display the game window is on.
TEST(SystemErrorBeep, RingsTheBellOfTheGameWindowsDisplay) {
  TBellWatch watch;
  ASSERT_TRUE(watch.Ready());
  TGameWindow window;
  std::string error;
  ASSERT_TRUE(OpenGameWindow({320, 240, false, true}, window, error)) << error;
  SystemErrorBeep();
  EXPECT_GE(watch.Bells(), 1) << "no bell was rung";
  CloseGameWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
