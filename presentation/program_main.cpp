#include <GL/gl.h>

#include <string>

#include "game/form.h"
#include "game/program.h"
#include "game/saves.h"
#include "game/sound.h"
#include "platform/program_folder.h"
#include "platform/sdl/audio_services.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/input.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/message_loop.h"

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

int ProgramMain() {
  std::string platformError;
  StartPlatform(platformError);

  Tvform form;
  form.Services.ShowMessage = ShowMessageBox;
  form.Services.PollInput = PollInput;
  FormCreate(form, ProgramFolder());

  TWindowRequest request;
  request.Width = form.Settings.DisplayWidth;
  request.Height = form.Settings.DisplayHeight;
  TGameWindow window;
  std::string error;
  if (!OpenGameWindow(request, window, error)) {
    ShowMessageBox(error);
    StopPlatform();
    return 1;
  }

  // The sound device: without one the game runs silent.
  StartAudio(form.Services.Audio);
  dsoundInitialize(form);

  // Display start-up: ddrawInitialize will run here once it exists; until then the front end
  // state starts on a black screen.
  form.Services.DrawFrame = [] {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  };
  form.World->GameState = 2;
  form.FrameTimerEnabled = true;

  TFormEvents events; // the form's key and mouse handlers join here
  events.Close = [&form] { FormClose(form); };
  TLoopTimers timers;
  timers.FrameTimerEnabled = [&form] { return form.FrameTimerEnabled; };
  timers.FrameTick = [&form, &window](int32_t lagCount) {
    dtimerTimer(form, lagCount);
    SwapGameWindow(window);
  };
  timers.SecondTimerEnabled = [&form] { return form.FPStimerEnabled; };
  timers.SecondTick = [&form] { FPStimerTimer(form); };
  RunMessageLoop(events, timers);

  StopAudio(form.Services.Audio);
  CloseGameWindow(window);
  StopPlatform();
  return 0;
}

} // namespace

int main() {
  return ProgramMain();
}
