#include "platform/sdl/message_loop.h"

#include <SDL.h>

#include <exception>
#include <optional>
#include <set>

#include "platform/click_latch.h"
#include "platform/frame_clock.h"
#include "platform/frame_pacer.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/quit_signals.h"

namespace {

constexpr uint32_t kSecondMs = 1000;

// True when the loop should end. A release of a button pressed since the last frame that ran a
// step waits in the latch while frames are drawn.
bool Dispatch(const SDL_Event& e, const TFormEvents& events, TClickLatch& latch, bool framesRun) {
  switch (e.type) {
  case SDL_QUIT:
    return true;
  case SDL_KEYDOWN:
  case SDL_KEYUP: {
    int vk = VirtualKeyOf(e.key.keysym.scancode, e.key.keysym.sym);
    if (vk == 0) break;
    const auto& handler = e.type == SDL_KEYDOWN ? events.KeyDown : events.KeyUp;
    if (handler) handler(vk);
    break;
  }
  case SDL_TEXTINPUT:
    if (events.KeyPress)
      for (char c : Utf8ToLatin1(e.text.text)) events.KeyPress(static_cast<uint8_t>(c));
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    TMouseButton button;
    if (!MouseButtonOf(e.button.button, button)) break;
    const size_t index = static_cast<size_t>(button);
    if (e.type == SDL_MOUSEBUTTONDOWN) {
      if (framesRun) latch.Pressed(index);
      if (events.MouseDown) events.MouseDown(button, e.button.x, e.button.y);
    } else if (!framesRun || latch.Released(index, e.button.x, e.button.y)) {
      if (events.MouseUp) events.MouseUp(button, e.button.x, e.button.y);
    }
    break;
  }
  case SDL_JOYDEVICEADDED:
  case SDL_JOYDEVICEREMOVED:
    HandleJoystickDevice(e);
    break;
  default:
    break;
  }
  return false;
}

bool Enabled(const std::function<bool()>& enabled) {
  return enabled && enabled();
}

// An error that escapes a handler or a tick ends only that handler or tick. Each message is
// shown once: an error raised by every tick must not bury the game under message boxes.
class TErrorGuard {
public:
  explicit TErrorGuard(const std::function<void(const std::string&)>& show) : show_(show) {}

  template <typename F> void Run(F&& work) {
    try {
      work();
    } catch (const std::exception& e) {
      Show(e.what());
    } catch (...) {
      Show("Unknown error");
    }
  }

private:
  void Show(const std::string& message) {
    if (!shown_.insert(message).second) return;
    if (show_)
      show_(message);
    else
      ShowMessageBox(message);
  }

  const std::function<void(const std::string&)>& show_;
  std::set<std::string> shown_;
};

uint64_t MicrosecondsNow() {
  static const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t count = SDL_GetPerformanceCounter();
  return count / frequency * 1000000 + count % frequency * 1000000 / frequency;
}

} // namespace

bool StartPlatform(std::string& error) {
  bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!video) error = std::string("The display could not be opened: ") + SDL_GetError();
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) OpenJoystick();
  return video;
}

void StopPlatform() {
  CloseJoystick();
  SDL_Quit();
}

void RunMessageLoop(const TFormEvents& events, const TLoopTimers& timers) {
  TFrameClock frameClock;
  TIntervalTimer secondTimer(kSecondMs);
  TClickLatch latch;
  TErrorGuard guard(timers.ShowError);
  std::optional<TFramePacer> pacer;
  if (timers.VSyncWanted) pacer.emplace(timers.RefreshHz, timers.SwapIntervalSet);
  SDL_StartTextInput();
  bool running = true;
  while (running && !QuitRequested()) {
    SDL_Event e;
    while (running && SDL_PollEvent(&e))
      guard.Run([&] { running = !Dispatch(e, events, latch, Enabled(timers.FrameTimerEnabled)); });
    if (!running) break;

    uint64_t now = SDL_GetTicks64();
    secondTimer.SetEnabled(Enabled(timers.SecondTimerEnabled), now);
    if (secondTimer.Poll(now) && timers.SecondTick) guard.Run(timers.SecondTick);

    frameClock.SetEnabled(Enabled(timers.FrameTimerEnabled), now);
    const uint64_t nowUs = MicrosecondsNow();
    const uint64_t waitUs = pacer ? pacer->WaitUs(nowUs) : 0;
    const int32_t lag = waitUs == 0 ? frameClock.Poll(now) : 0;
    if (lag > 0) {
      if (pacer) pacer->FrameStarted(nowUs);
      // A tick that failed lets the held releases go: a failing step must not keep a button down.
      bool stepped = true;
      if (timers.FrameTick) guard.Run([&] { stepped = timers.FrameTick(lag) > 0; });
      for (const TClickLatch::TRelease& r : latch.FrameDrawn(stepped))
        if (events.MouseUp)
          guard.Run([&] { events.MouseUp(static_cast<TMouseButton>(r.Button), r.X, r.Y); });
    } else {
      // Idle until the next event, or until the frame is due: the next millisecond while the
      // frame clock runs, or the end of the pacing wait.
      const uint64_t waitMs = waitUs > 0 ? (waitUs + 999) / 1000 : frameClock.Enabled() ? 1 : 10;
      SDL_WaitEventTimeout(nullptr, static_cast<int>(waitMs));
    }
  }
  if (events.Close) events.Close();
}

void RequestQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}
