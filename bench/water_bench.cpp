// The water field's per-step work: one ripple step with its normals, and one blend of the
// normals between steps, on the field as start-up leaves it.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/random.h"
#include "presentation/world/water.h"

namespace {

std::unique_ptr<TWaterField> StartedField() {
  auto w = std::make_unique<TWaterField>();
  InitWater(*w);
  RandSeed = 1;
  for (int k = 0; k < 500; ++k) {
    const int32_t s = Random(7), y = Random(304) + 7, x = Random(64) + 7;
    AddRipple(*w, x, y, 2, s);
    StepWater(*w);
  }
  for (int k = 0; k < 56; ++k) UpdateWater(*w, 1.0f);
  return w;
}

void BM_WaterRippleStep(benchmark::State& state) {
  auto w = StartedField();
  for (auto _ : state) {
    StepWater(*w);
    ComputeWaterNormals(*w);
    benchmark::DoNotOptimize(w->NextNormals(40, 40));
  }
}
BENCHMARK(BM_WaterRippleStep);

// An update step between ripple steps (a 25 ms frame advances the tween by 1/96).
void BM_WaterNormalBlend(benchmark::State& state) {
  auto w = StartedField();
  for (auto _ : state) {
    w->Tween = 0;
    UpdateWater(*w, 0.01f);
    benchmark::DoNotOptimize(w->Normals(40, 40));
  }
}
BENCHMARK(BM_WaterNormalBlend);

} // namespace
