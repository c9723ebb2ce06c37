#pragma once
// The message loop: window events to the form's handlers, the idle-time frame clock and the
// one-second timer, until the window is closed or the program asks to quit.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/sdl/input.h"

// The form's event handlers; an empty one ignores its event.
struct TFormEvents {
  std::function<void(int vk)> KeyDown; // auto-repeats included
  std::function<void(uint8_t ch)> KeyPress;
  std::function<void(int vk)> KeyUp;
  std::function<void(TMouseButton button, int x, int y)> MouseDown;
  // While the frame timer runs, the release of a button pressed since the last frame tick that
  // ran a step comes after the next tick that runs one, so that its step and frame see the
  // button down.
  std::function<void(TMouseButton button, int x, int y)> MouseUp;
  std::function<void()> Close; // the window is closing
};

struct TLoopTimers {
  // The frame tick with the whole milliseconds since the previous one, while enabled; it returns
  // the number of fixed steps it ran before its frame.
  std::function<bool()> FrameTimerEnabled;
  std::function<int32_t(int32_t lagCount)> FrameTick;
  // Once a second while enabled.
  std::function<bool()> SecondTimerEnabled;
  std::function<void()> SecondTick;
  // Where the message of an error that escaped a handler or a tick goes (once per message);
  // a message box when empty. The loop goes on after it.
  std::function<void(const std::string& message)> ShowError;
  // Vertical sync was asked for: frames then come no faster than the display's refresh rate
  // (0: unknown, 60 Hz), even when the swap does not wait for it (see TFramePacer).
  bool VSyncWanted = false;
  bool SwapIntervalSet = false;
  int RefreshHz = 0;
};

// SDL's video, events and joystick; false with a message when the video part failed
// (the rest still works).
bool StartPlatform(std::string& error);
void StopPlatform();

// Runs until the window is closed, RequestQuit is called or a quit signal comes; Close runs
// once then.
void RunMessageLoop(const TFormEvents& events, const TLoopTimers& timers);
// Asks the loop to end after the current event or tick.
void RequestQuit();
