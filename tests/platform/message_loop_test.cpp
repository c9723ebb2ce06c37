/*
 * Runs the real message loop on events pushed into SDL's queue beforehand and on timers made of
 * lambdas. Handlers and ticks write to local logs, and a tick ends the loop through RequestQuit,
 * after which the logs are compared. The platform has to be started before events are pushed, and
 * is stopped at the end of each test. One test follows the normal flow, the other what happens
 * when handlers and ticks throw.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/message_loop.h"

namespace {

void PushKey(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint8 repeat) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  SDL_PushEvent(&e);
}

void PushButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void PushText(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event was zeroed and the last byte is left out of the copy, so the text stays terminated
  // even when it is cut.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

// Needs a display: the test command runs everything under Xvfb.
TEST(MessageLoop, FeedsTheHandlersTicksAndQuits) {
  std::string error;
  ASSERT_TRUE(StartPlatform(error)) << error;

  std::vector<std::string> log;
  TFormEvents events;
  events.KeyDown = [&](int vk) { log.push_back("down " + std::to_string(vk)); };
  events.KeyUp = [&](int vk) { log.push_back("up " + std::to_string(vk)); };
  events.KeyPress = [&](uint8_t ch) { log.push_back("press " + std::to_string(ch)); };
  events.MouseDown = [&](TMouseButton b, int x, int y) {
    log.push_back("mouse down " + std::to_string(int(b)) + " " + std::to_string(x) + "," +
                  std::to_string(y));
  };
  events.MouseUp = [&](TMouseButton b, int, int) {
    log.push_back("mouse up " + std::to_string(int(b)));
  };
  int closes = 0;
  events.Close = [&] { ++closes; };

  std::vector<int32_t> lags;
  // Read through the lambda whenever the loop asks, so a handler can switch the timer on while the
  // loop runs.
  bool frameTimer = false;
  TLoopTimers timers;
  timers.FrameTimerEnabled = [&] { return frameTimer; };
  timers.FrameTick = [&](int32_t lag) {
    lags.push_back(lag);
    // Ends the loop after the fifth tick; without it RunMessageLoop would not return.
    if (lags.size() == 5) RequestQuit();
    return 1;
  };
  int seconds = 0;
  timers.SecondTimerEnabled = [] { return false; };
  timers.SecondTick = [&] { ++seconds; };

  PushKey(SDL_KEYDOWN, SDL_SCANCODE_KP_4, SDLK_LEFT, 0);
  // An auto-repeat is passed on like a first press, hence two "down 100" entries in the log.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_KP_4, SDLK_LEFT, 1);
  PushKey(SDL_KEYUP, SDL_SCANCODE_KP_4, SDLK_LEFT, 0);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_MUTE, SDLK_MUTE, 0); // no code: dropped
  // One text event gives a key press per Latin-1 character: 97 for a, 252 for the u umlaut, and
  // nothing for the euro sign.
  PushText("a\xC3\xBC\xE2\x82\xAC");
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
  // The form has no such button, so the log shows no entry for it.
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 10, 20);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 11, 21);
  // The frame timer starts once the handlers have run.
  events.KeyUp = [&](int vk) {
    log.push_back("up " + std::to_string(vk));
    frameTimer = true;
  };
  // Taken before the loop starts. The lags cover time from the enabling of the frame timer to the
  // last tick, so their sum cannot exceed the whole run.
  uint64_t start = SDL_GetTicks64();
  RunMessageLoop(events, timers);
  uint64_t elapsed = SDL_GetTicks64() - start;

  EXPECT_EQ(log, (std::vector<std::string>{"down 100", "down 100", "up 100", "press 97",
                                           "press 252", "mouse down 0 10,20", "mouse up 1"}));
  ASSERT_EQ(lags.size(), 5u);
  int32_t total = 0;
  for (int32_t lag : lags) {
    EXPECT_GE(lag, 1);
    total += lag;
  }
  EXPECT_LE(static_cast<uint64_t>(total), elapsed);
  // No close event was pushed; the handler runs because the loop was asked to quit.
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(seconds, 0);
  StopPlatform();
}

} // namespace

namespace {

// An error that escapes a tick or a handler ends only that tick: the loop goes on, each message
// is shown once, and the close handler still runs at the end.
TEST(MessageLoop, ErrorsEndOnlyTheirTick) {
  std::string error;
  ASSERT_TRUE(StartPlatform(error)) << error;

  std::vector<std::string> shown;
  int ticks = 0, closes = 0;
  TFormEvents events;
  events.KeyDown = [](int) { throw std::runtime_error("key failed"); };
  events.Close = [&] { ++closes; };
  TLoopTimers timers;
  timers.FrameTimerEnabled = [] { return true; };
  timers.FrameTick = [&](int32_t) {
    // Counted before any throw, so failed ticks count too. Ticks 1 to 3 throw the same text, which
    // is shown once; tick 4 throws an int, tick 5 passes and tick 6 quits.
    ++ticks;
    if (ticks == 6) RequestQuit();
    if (ticks <= 3) throw std::runtime_error("Stream read error");
    // Not a std::exception, so there is no text to take from it and the loop shows "Unknown
    // error".
    if (ticks == 4) throw 42;
    return 1;
  };
  timers.ShowError = [&](const std::string& message) { shown.push_back(message); };
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 0);
  RunMessageLoop(events, timers);

  EXPECT_EQ(ticks, 6);
  EXPECT_EQ(shown, (std::vector<std::string>{"key failed", "Stream read error", "Unknown error"}));
  EXPECT_EQ(closes, 1);
  StopPlatform();
}

} // namespace
