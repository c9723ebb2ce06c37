#include <gtest/gtest.h>

#include <SDL.h>

#include "../view_fixture.h"
#include "game/form.h"
#include "game/program.h"
#include "platform/sdl/message_loop.h"
#include "presentation/input_handlers.h"
#include "presentation/screens/front_end.h"

namespace {

void PushButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

TButton ButtonOf(TMouseButton b) {
  return b == TMouseButton::Left ? TButton::Left : TButton::Right;
}

// A tap on Credits whose press and release both arrive before the next frame: the main menu
// drawn by that frame still sees the button down, and the release follows the frame.
TEST_F(ViewTest, QuickClickBetweenFramesOpensCredits) {
  Tvform& f = host.Form();
  host.World().GameState = TGameState::FrontEnd;
  f.FrontEndState = TFrontEndState::MainMenu;
  f.FrontEndValue = 0.7f;
  host.World().FadeColor = {0, 0, 0, 0};
  host.World().FadeSpeed = 0;
  mouseX = 300; // virtual (600, 540)
  mouseY = 270;

  TFormEvents events;
  events.MouseDown = [this](TMouseButton b, int, int) { FormMouseDown(*view, ButtonOf(b)); };
  events.MouseUp = [this](TMouseButton b, int, int) { FormMouseUp(*view, ButtonOf(b)); };
  std::vector<int> seenDown;
  TLoopTimers timers;
  timers.FrameTimerEnabled = [] { return true; };
  timers.FrameTick = [&](int32_t) {
    seenDown.push_back(f.MouseLeft);
    DrawMainMenu(*view);
    if (seenDown.size() == 2) RequestQuit();
    return 1;
  };
  PushButton(SDL_MOUSEBUTTONDOWN, 300, 270);
  PushButton(SDL_MOUSEBUTTONUP, 300, 270);
  RunMessageLoop(events, timers);

  EXPECT_EQ(seenDown, (std::vector<int>{1, 0}));
  EXPECT_EQ(f.FrontEndState, TFrontEndState::FirstCreditsPage);
  EXPECT_EQ(f.MouseLeft, 0);
}

// A tap on the high-score screen, which reads the button in its step, whose press and release
// both come before two frames that run no step: the release waits for the frame whose step sees
// the button down and leaves the screen.
TEST_F(ViewTest, QuickClickBetweenStepsLeavesTheTopScores) {
  Tvform& f = host.Form();
  host.World().GameState = TGameState::FrontEnd;
  f.FrontEndState = TFrontEndState::TopScores;
  host.World().FadeColor = {0, 0, 0, 0};
  host.World().FadeSpeed = 0;
  f.StepTime = 0;
  f.Services.UpdateFrontEnd = [this] { UpdateFrontEnd(*view); };

  TFormEvents events;
  events.MouseDown = [this](TMouseButton b, int, int) { FormMouseDown(*view, ButtonOf(b)); };
  events.MouseUp = [this](TMouseButton b, int, int) { FormMouseUp(*view, ButtonOf(b)); };
  std::vector<int32_t> steps;
  TLoopTimers timers;
  timers.FrameTimerEnabled = [] { return true; };
  timers.FrameTick = [&](int32_t) {
    steps.push_back(dtimerTimer(f, 10)); // a step every two and a half frames
    if (steps.size() == 4) RequestQuit();
    return steps.back();
  };
  PushButton(SDL_MOUSEBUTTONDOWN, 300, 270);
  PushButton(SDL_MOUSEBUTTONUP, 300, 270);
  RunMessageLoop(events, timers);

  EXPECT_EQ(steps, (std::vector<int32_t>{0, 0, 1, 0}));
  EXPECT_EQ(f.FrontEndState, TFrontEndState::MainMenu);
  EXPECT_EQ(f.MouseLeft, 0);
}

} // namespace
