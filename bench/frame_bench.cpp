// Frames of the game view drawn and presented as the frame tick does: level 1, the first water
// level, and level 1 with smoothing and with motion blur, each on two screens: a display with the
// default 1152 x 864 mode, and the desktop of the display it runs on, full screen without that
// mode, where the game draws the largest 4:3 picture that fits 1152 x 864 and the desktop in a
// buffer of its own and shows it in the window's middle (scaled up on 1920 x 1080, 1:1 at
// 1024 x 768 on 1366 x 768). The desktop cases are named by its size. Needs a display:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/vorlix_frame_bench
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "tools/frame_stage/frame_stage.h"

namespace {

constexpr int kWidth = 1152, kHeight = 864;
constexpr int kTicksBeforeFrames = 160;

enum class TScreen {
  Mode,    // a window of the picture's size, as full screen at the 1152 x 864 mode
  Desktop, // full screen on the display's desktop, the picture fitted into it
};

// One stage at a time: a screen's stage is opened when a case first asks for it.
TFrameStage* Stage(TScreen screen, std::string& error) {
  static std::unique_ptr<TFrameStage> stage;
  static TScreen opened = TScreen::Mode;
  if (stage && opened == screen) return stage.get();
  stage.reset();
  auto s = std::make_unique<TFrameStage>();
  const std::string root = BuildRootOfThisProgram();
  const bool open = screen == TScreen::Mode
                        ? OpenFrameStage(*s, root, kWidth, kHeight, false, error)
                        : OpenFullScreenStage(*s, root, error, {kWidth, kHeight});
  if (!open) return nullptr;
  stage = std::move(s);
  opened = screen;
  return stage.get();
}

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> times, double p) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  return times[static_cast<size_t>(p * static_cast<double>(times.size() - 1))];
}

void Frames(benchmark::State& state, TScreen screen, bool water, TPostEffects effects) {
  std::string error;
  TFrameStage* stage = Stage(screen, error);
  if (!stage) {
    state.SkipWithError(error.c_str());
    return;
  }
  TFrameStage& s = *stage;
  const int32_t level = PlayStageScene(s, water, kTicksBeforeFrames);
  if (level == 0) {
    state.SkipWithError("the sample level could not be started");
    return;
  }
  std::vector<double> times;
  const double cpuStart = ProcessCpuMs();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    DrawStageFrame(s, effects);
    SwapGameWindow(s.Window);
    glFinish();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    times.push_back(took.count() * 1000);
  }
  // The CPU time of every thread, the rasteriser's included: the work, less moved by a busy
  // machine than the wall time.
  state.counters["cpu_ms"] = (ProcessCpuMs() - cpuStart) / static_cast<double>(times.size());
  state.counters["median_ms"] = Percentile(times, 0.5);
  state.counters["p95_ms"] = Percentile(times, 0.95);
  state.counters["level"] = level;
  state.counters["picture_width"] = s.View->Scene.Width;
}

constexpr int kFrames = 120;

void Register(const char* name, TScreen screen, bool water, TPostEffects effects) {
  benchmark::RegisterBenchmark(name, Frames, screen, water, effects)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(kFrames);
}

// "On" and the desktop's size, e.g. "On1920x1080"; empty when the display cannot be opened.
std::string DesktopName() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
  SDL_DisplayMode desktop{};
  const bool known = SDL_GetDesktopDisplayMode(0, &desktop) == 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (!known) return {};
  return "On" + std::to_string(desktop.w) + "x" + std::to_string(desktop.h);
}

// Every case of one screen before the other's, so each stage opens once.
const int registered = [] {
  const std::string desktop = DesktopName();
  for (TScreen screen : {TScreen::Mode, TScreen::Desktop}) {
    const std::string on = screen == TScreen::Desktop ? desktop : "";
    if (screen == TScreen::Desktop && on.empty()) continue;
    Register(("BM_FrameLevel1" + on).c_str(), screen, false, {});
    Register(("BM_FrameWaterLevel" + on).c_str(), screen, true, {});
    Register(("BM_FrameLevel1Smoothing" + on).c_str(), screen, false, {.Smoothing = true});
    Register(("BM_FrameLevel1MotionBlur" + on).c_str(), screen, false, {.MotionBlur = true});
  }
  return 0;
}();

} // namespace
