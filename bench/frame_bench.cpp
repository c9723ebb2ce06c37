// Frames of the game view drawn and presented as the frame tick does: level 1, the first water
// level, and level 1 with smoothing and with motion blur, each on two screens: a display with the
// default 1152 x 864 mode, and a 1920 x 1080 desktop without it, where the game draws the same
// 1152 x 864 picture in a buffer of its own and shows it scaled into the window's middle. Needs a
// 1920 x 1080 display:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/vorlix_frame_bench
// Each case plays its level for a fixed number of ticks first, then draws the same world again
// and again; the counters give the median and the 95th percentile of the frame times, and the
// process's CPU time per frame over all its threads.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "tools/frame_stage/frame_stage.h"

namespace {

constexpr int kWidth = 1152, kHeight = 864;
constexpr int kTicksBeforeFrames = 160;

enum class TScreen {
  Mode,    // a window of the picture's size, as full screen at the 1152 x 864 mode
  Desktop, // full screen on the 1920 x 1080 desktop, the picture fitted into it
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
  int w = 0, h = 0;
  DrawableSize(s->Window, w, h);
  if (screen == TScreen::Desktop && (w != 1920 || h != 1080)) {
    error = "needs a 1920 x 1080 display, not " + std::to_string(w) + " x " + std::to_string(h);
    return nullptr;
  }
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
}

constexpr int kFrames = 120;

void Register(const char* name, TScreen screen, bool water, TPostEffects effects) {
  benchmark::RegisterBenchmark(name, Frames, screen, water, effects)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(kFrames);
}

// Every case of one screen before the other's, so each stage opens once.
const int registered = [] {
  for (TScreen screen : {TScreen::Mode, TScreen::Desktop}) {
    const bool wide = screen == TScreen::Desktop;
    Register(wide ? "BM_FrameLevel1On1920x1080" : "BM_FrameLevel1", screen, false, {});
    Register(wide ? "BM_FrameWaterLevelOn1920x1080" : "BM_FrameWaterLevel", screen, true, {});
    Register(wide ? "BM_FrameLevel1SmoothingOn1920x1080" : "BM_FrameLevel1Smoothing", screen, false,
             {.Smoothing = true});
    Register(wide ? "BM_FrameLevel1MotionBlurOn1920x1080" : "BM_FrameLevel1MotionBlur", screen,
             false, {.MotionBlur = true});
  }
  return 0;
}();

} // namespace
