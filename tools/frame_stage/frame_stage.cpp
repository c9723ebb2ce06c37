/*
 * Brings the game up inside a TFrameStage, steps it with scripted input and reads back what it
 * drew. The opening functions fill the form first, then pass a window request to OpenStage, which
 * builds the view on top of the window. PlayStageLevel feeds the ticks through s.Input, which the
 * game polls by a callback, and DrawStageFrame redraws the state they leave. Drawing and reading
 * pixels use the window's GL context, so a stage must be opened first.
 */
#include "tools/frame_stage/frame_stage.h"

#include <GL/gl.h>
#include <SDL.h>

#include <filesystem>

#include "game/levels.h"
#include "game/program.h"
#include "game/random.h"
#include "game/sound.h"
#include "game/virtual_keys.h"
#include "platform/byte_file.h"
#include "presentation/audio_services.h"
#include "presentation/frame.h"
#include "presentation/startup.h"

// The two checks let a stage be destroyed whose window or audio never started.
TFrameStage::~TFrameStage() {
  if (AudioStarted) StopAudio(Form.Services.Audio);
  View.reset(); // its models and textures go while the GL context lives
  if (Window.Window) CloseGameWindow(Window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string BuildRootOfThisProgram() {
  // Linux keeps a link to the running binary here; /b/tools/level-shot gives "/b/". read_symlink
  // throws if the link cannot be read.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  return exe.parent_path().parent_path().string() + "/";
}

int32_t FirstSampleLevel(const std::string& exeDir, bool water) {
  Tvform form;
  form.ExeDir = exeDir;
  std::vector<uint8_t> bytes;
  for (int32_t n = 1; n <= 14; ++n) {
    // A missing or unreadable level is skipped, so gaps in the numbering do not end the search.
    if (!ReadWholeFile(LevelFilePath(form, n, ".vlv"), bytes)) continue;
    ReadLevelBlock(*form.World, bytes);
    if ((form.World->Params().HasWater == 1) == water) return n;
  }
  return 0;
}

namespace {

bool OpenStage(TFrameStage& s, const TWindowRequest& request, TScreenSize picture, bool sound,
               std::string& error) {
  if (!OpenGameWindow(request, s.Window, error, picture)) return false;
  if (sound) {
    s.AudioStarted = StartAudio(s.Form.Services.Audio);
    dsoundInitialize(s.Form);
  }
  s.View = std::make_unique<TView>(s.Form);
  TView& v = *s.View;
  v.Window = &s.Window;
  // The callback holds the stage by reference, so later changes to PointerX and PointerY are seen;
  // they are turned from window into picture coordinates on each call.
  v.MousePosition = [&s](int& x, int& y) {
    x = s.PointerX;
    y = s.PointerY;
    WindowPointInPicture(s.Window, x, y);
  };
  ConnectPresentation(v);
  // Hands out a copy of s.Input as it stands at the moment of the poll.
  v.Form.Services.PollInput = [&s] { return s.Input; };
  RandSeed = 1; // the water start and the shadow pictures draw random numbers
  ddrawInitialize(v);
  return true;
}

void CreateSilentForm(TFrameStage& s, const std::string& exeDir) {
  FormCreate(s.Form, exeDir);
  // Set after FormCreate, so that these zeros win over whatever it stored there.
  s.Form.Settings.Plamusic = 0;
  s.Form.Settings.Plasound = 0;
}

std::vector<uint8_t> ReadRowsTopFirst(int w, int h) {
  std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 3);
  // GL pads rows to 4 bytes by default: at width 321 a row of 963 bytes would take 964 and overrun
  // the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> rows(bottomUp.size());
  const size_t stride = static_cast<size_t>(w) * 3;
  // GL returns the bottom row first, so with h = 240 output row 0 is copied from row 239.
  for (int y = 0; y < h; ++y)
    std::copy_n(bottomUp.begin() + static_cast<ptrdiff_t>((h - 1 - y) * stride), stride,
                rows.begin() + static_cast<ptrdiff_t>(y * stride));
  return rows;
}

} // namespace

bool OpenFrameStage(TFrameStage& s, const std::string& exeDir, int width, int height, bool hidden,
                    std::string& error, bool sound) {
  if (sound)
    FormCreate(s.Form, exeDir);
  else
    CreateSilentForm(s, exeDir);
  TWindowRequest request;
  request.Width = width;
  request.Height = height;
  request.FullScreen = false;
  request.Hidden = hidden;
  return OpenStage(s, request, {}, sound, error);
}

bool OpenFramePictureStage(TFrameStage& s, const std::string& exeDir, TScreenSize window,
                           TScreenSize picture, std::string& error) {
  CreateSilentForm(s, exeDir);
  TWindowRequest request;
  request.Width = window.Width;
  request.Height = window.Height;
  request.FullScreen = false;
  request.Hidden = true;
  return OpenStage(s, request, picture, false, error);
}

bool OpenFullScreenStage(TFrameStage& s, const std::string& exeDir, std::string& error,
                         TScreenSize settings) {
  CreateSilentForm(s, exeDir);
  // A zero width keeps the form's own size; the override must come before the request reads it.
  if (settings.Width > 0) {
    s.Form.Settings.DisplayWidth = settings.Width;
    s.Form.Settings.DisplayHeight = settings.Height;
  }
  // As the program asks for it.
  TWindowRequest request;
  request.Width = s.Form.Settings.DisplayWidth;
  request.Height = s.Form.Settings.DisplayHeight;
  return OpenStage(s, request, {request.Width, request.Height}, false, error);
}

bool PlayStageLevel(TFrameStage& s, int32_t level, int ticks, int heldKey, int heldTicks) {
  Tvform& f = s.Form;
  // Seeding again here makes a run independent of the random numbers drawn by earlier levels.
  RandSeed = 1;
  f.Scores.BestLevel = level;
  f.ChosenLevel = level;
  StartChosenLevel(f);
  // The outcome is judged from the world itself: it must be in play and on the requested level.
  if (f.World->GameState != TGameState::Game || f.World->Level != level) return false;
  f.StepTime = 0;
  for (int i = 0; i < ticks; ++i) {
    s.Input = {};
    // 0x80 marks a key as held. With heldTicks 60, ticks 0 to 59 hold it and tick 60 onward sees
    // it released.
    if (heldKey != 0 && i < heldTicks) s.Input.Keys[heldKey & 0xFF] = 0x80;
    dtimerTimer(f, 25);
    SwapGameWindow(s.Window);
  }
  // Leaves no key held for whoever steps the game next.
  s.Input = {};
  return true;
}

int32_t PlayStageScene(TFrameStage& s, bool water, int ticks) {
  constexpr int kWalkTicks = 60;
  const int32_t level = water ? FirstSampleLevel(s.Form.ExeDir, true) : 1;
  if (level == 0) return 0;
  const bool played =
      water ? PlayStageLevel(s, level, ticks, Vk::Up, kWalkTicks) : PlayStageLevel(s, level, ticks);
  return played ? level : 0;
}

void DrawStageFrame(TFrameStage& s, TPostEffects effects) {
  Tvform& f = s.Form;
  // These flags stay in the form after the call, so all three are set each time, including back to
  // 0.
  f.SmoothPasses = effects.Smoothing ? 1 : 0;
  f.MotionBlurOn = effects.MotionBlur ? 1 : 0;
  f.BlurActive = effects.MotionBlur ? 1 : 0;
  DrawFrame(*s.View);
}

std::vector<uint8_t> ReadStagePixels(const TFrameStage& s) {
  return ReadRowsTopFirst(s.View->Scene.Width, s.View->Scene.Height);
}

// The picture is put into the window without a swap, read there, and then its buffer is bound
// again so that later drawing and reading go to the picture.
std::vector<uint8_t> ReadStageWindowPixels(const TFrameStage& s, int& width, int& height) {
  ShowPictureInWindow(s.Window);
  DrawableSize(s.Window, width, height);
  std::vector<uint8_t> rows = ReadRowsTopFirst(width, height);
  BindPictureBuffer(s.Window.Picture);
  return rows;
}
