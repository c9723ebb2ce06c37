#include <memory>
#include <string>

#include "formats3ds/errors.h"
#include "game/form.h"
#include "game/program.h"
#include "game/scores.h"
#include "game/sound.h"
#include "platform/program_folder.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/input.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/message_loop.h"
#include "platform/sdl/quit_signals.h"
#include "platform/sdl/system_beep.h"
#include "presentation/audio_services.h"
#include "presentation/input_handlers.h"
#include "presentation/screenshots.h"
#include "presentation/startup.h"
#include "presentation/view.h"

static_assert(JoystickState::Up == JoystickBit::Up && JoystickState::Down == JoystickBit::Down &&
              JoystickState::Left == JoystickBit::Left &&
              JoystickState::Right == JoystickBit::Right &&
              JoystickState::Button1 == JoystickBit::Button1 &&
              JoystickState::Button2 == JoystickBit::Button2 &&
              JoystickState::Button3 == JoystickBit::Button3);

namespace {

TInputState PollInput() {
  TInputState input;
  ReadKeyTable(input.Keys);
  input.Joystick = ReadJoystickBits();
  return input;
}

TButton ButtonOf(TMouseButton button) {
  switch (button) {
  case TMouseButton::Right:
    return TButton::Right;
  case TMouseButton::Middle:
    return TButton::Middle;
  default:
    return TButton::Left;
  }
}

int ProgramMain() {
  StartQuitSignals();
  std::string platformError;
  if (!StartPlatform(platformError)) {
    ShowMessageBox(platformError);
    return 1;
  }

  // Without its data the game could draw nothing: say how to make it, write nothing.
  const std::string missing = MissingDataMessage(ProgramFolder());
  if (!missing.empty()) {
    ShowMessageBox(missing);
    StopPlatform();
    return 1;
  }

  Tvform form;
  form.Services.ShowMessage = ShowMessageBox;
  form.Services.PollInput = PollInput;
  form.Services.QuitRequested = QuitRequested;
  FormCreate(form, ProgramFolder());
  SetQuitClose([&form] { FormClose(form); });

  // The game draws the largest 4:3 picture that fits the settings' size and the screen.
  TWindowRequest request;
  request.Width = form.Settings.DisplayWidth;
  request.Height = form.Settings.DisplayHeight;
  TGameWindow window;
  std::string error;
  if (!OpenGameWindow(request, window, error, {request.Width, request.Height})) {
    ShowMessageBox(error);
    SetQuitClose({});
    StopPlatform();
    return 1;
  }
  SetMessageBoxParent(window.Window);

  // A model file the reader refuses sounds the system's error beep before its message.
  SetModelErrorBeep(SystemErrorBeep);

  // The sound device: without one the game runs silent.
  StartAudio(form.Services.Audio);
  dsoundInitialize(form);

  // The drawing state beside the form, then the display start-up.
  auto view = std::make_unique<TView>(form);
  TView& v = *view;
  v.Window = &window;
  v.MousePosition = [&window](int& x, int& y) {
    MousePosition(x, y);
    WindowPointInPicture(window, x, y);
  };
  v.Close = [] { RequestQuit(); };
  ConnectPresentation(v);
  ddrawInitialize(v);

  TFormEvents events;
  events.KeyDown = [&v](int vk) { FormKeyDown(v, static_cast<uint16_t>(vk)); };
  events.KeyPress = [&v](uint8_t ch) { FormKeyPress(v, ch); };
  events.KeyUp = [&v](int vk) { FormKeyUp(v, static_cast<uint16_t>(vk)); };
  events.MouseDown = [&v](TMouseButton button, int, int) { FormMouseDown(v, ButtonOf(button)); };
  events.MouseUp = [&v](TMouseButton button, int, int) { FormMouseUp(v, ButtonOf(button)); };
  bool scoresStored = true;
  events.Close = [&form, &scoresStored] { scoresStored = FormClose(form); };
  TLoopTimers timers;
  timers.FrameTimerEnabled = [&form] { return form.FrameTimerEnabled; };
  timers.FrameTick = [&form, &v, &window](int32_t lagCount) {
    const int32_t steps = dtimerTimer(form, lagCount);
    TakeWantedScreenshot(v); // the frame just drawn, before it is shown
    SwapGameWindow(window);
    return steps;
  };
  timers.SecondTimerEnabled = [&form] { return form.FPStimerEnabled; };
  timers.SecondTick = [&form] { FPStimerTimer(form); };
  // The display start-up asked for a swap interval of 1.
  timers.VSyncWanted = true;
  timers.SwapIntervalSet = GetSwapInterval() == 1;
  timers.RefreshHz = DisplayRefreshHz(window);
  RunMessageLoop(events, timers);
  SetQuitClose({}); // the loop has closed

  StopAudio(form.Services.Audio);
  view.reset(); // its models and textures go while the GL context lives
  SetMessageBoxParent(nullptr);
  CloseGameWindow(window);
  StopPlatform();
  // A script or a desktop session can tell a quit signal and a close that lost scores.
  if (QuitExitStatus() != 0) return QuitExitStatus();
  return scoresStored ? 0 : 1;
}

} // namespace

int main() {
  return ProgramMain();
}
