// One playing step on a crowded level: up to 127 units, 25 balls, up to 2,500 effects and rain;
// once with phones and disks, otherwise with enemies of every kind. The unit and effect counts
// vary so that the cost's growth with each shows.

#include <benchmark/benchmark.h>

#include <memory>

#include "game/effects.h"
#include "game/form.h"
#include "game/game_step.h"
#include "game/random.h"
#include "game/world_lists.h"

namespace {

void BuildFullLevel(Tvform& f, bool everyKind, int units, int effects) {
  TWorld& w = *f.World;
  for (int x = 0; x < kBoardSize; ++x)
    for (int z = 0; z < kBoardSize; ++z) w.Cell(x, z) = {4, (x * 7 + z) % 10 == 0 ? 1 : 0, 1, 0};
  TLevelParams& p = w.Params();
  p.Friction = 0.9f;
  p.Gravity = 1;
  p.WorldNumber = 1;
  p.Rain = 1;
  p.DayColor = w.SkyColor = {1, 1, 1, 1};
  w.Floor = -200;
  w.GameState = 1;
  w.Hero = 1;
  w.Cell(64, 64).Decor = 0;
  SpawnUnit(w, 1, {64, 64}, 0);
  w.Bodies[kPlayerUnit].SegmentCount = 25;
  w.Bodies[kPlayerUnit].TimeLeft = 1 << 30;
  w.Units[kPlayerUnit].ActState = 1;
  int kind = 2;
  for (int x = 50; x < 80 && w.UnitCount < units; x += 2)
    for (int z = 50; z < 80 && w.UnitCount < units; z += 2) {
      if (w.Cell(x, z).Decor != 0) continue;
      if (!everyKind) kind = 2 + (x + z) % 3;
      SpawnUnit(w, kind, {x, z}, kind == 4 || kind == 5 ? 0 : 1);
      kind = kind == 14 ? 2 : kind + 1;
    }
  for (int b = 0; b < kMaxBalls; ++b)
    AddBall(w, 1 + b % 7, {60.5f + b % 5, 3, 60.5f + b / 5}, {0, 0, 0}, 15);
  while (w.Effects.Count < effects)
    AddEffect(w.Effects, 1, {64, 2, 64}, {}, {}, 1 << 30, 0, {1, 1, 1, 1}, 0.2f, 0);
}

void BM_UpdateGameStep(benchmark::State& state) {
  Tvform f;
  RandSeed = 1;
  BuildFullLevel(f, state.range(0) == 1, static_cast<int>(state.range(1)),
                 static_cast<int>(state.range(2)));
  state.counters["units"] = f.World->UnitCount;
  state.counters["balls"] = f.World->BallCount;
  state.counters["effects"] = f.World->Effects.Count;
  // Every step starts from the full level, not from what earlier steps left of it.
  const auto full = std::make_unique<TWorld>(*f.World);
  const uint32_t seed = RandSeed;
  for (auto _ : state) {
    state.PauseTiming();
    *f.World = *full;
    RandSeed = seed;
    f.GravityStep = 0.018f;
    state.ResumeTiming();
    UpdateGameStep(f);
    benchmark::DoNotOptimize(f.World->Units[kPlayerUnit].Pos);
  }
}

} // namespace

BENCHMARK(BM_UpdateGameStep)
    ->ArgNames({"everyEnemyKind", "units", "effects"})
    ->Args({0, kMaxUnits, kMaxEffects})
    ->Args({1, kMaxUnits, kMaxEffects})
    ->Args({1, 16, kMaxEffects})
    ->Args({1, 32, kMaxEffects})
    ->Args({1, 64, kMaxEffects})
    ->Args({1, kMaxUnits, 0})
    ->Args({1, kMaxUnits, 1250})
    ->Unit(benchmark::kMicrosecond);
