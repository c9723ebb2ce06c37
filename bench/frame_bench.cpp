// Frames of the game view at the default display size, drawn and presented as the frame tick
// does: level 1, the first water level, and level 1 with smoothing and with motion blur. Needs a
// display large enough for the window:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/vorlix_frame_bench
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

TFrameStage& Stage() {
  static std::unique_ptr<TFrameStage> stage = [] {
    auto s = std::make_unique<TFrameStage>();
    std::string error;
    if (!OpenFrameStage(*s, BuildRootOfThisProgram(), kWidth, kHeight, false, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    return s;
  }();
  return *stage;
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

void Frames(benchmark::State& state, bool water, TPostEffects effects) {
  TFrameStage& s = Stage();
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

void BM_FrameLevel1(benchmark::State& state) {
  Frames(state, false, {});
}
void BM_FrameWaterLevel(benchmark::State& state) {
  Frames(state, true, {});
}
void BM_FrameLevel1Smoothing(benchmark::State& state) {
  Frames(state, false, {.Smoothing = true});
}
void BM_FrameLevel1MotionBlur(benchmark::State& state) {
  Frames(state, false, {.MotionBlur = true});
}

constexpr int kFrames = 120;
BENCHMARK(BM_FrameLevel1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kFrames);
BENCHMARK(BM_FrameWaterLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kFrames);
BENCHMARK(BM_FrameLevel1Smoothing)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);
BENCHMARK(BM_FrameLevel1MotionBlur)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);

} // namespace
