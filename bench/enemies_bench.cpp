// One enemy pass over a level full of units: the player and 126 enemies of every kind.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "game/enemies.h"
#include "game/form.h"
#include "game/random.h"
#include "game/unit_grid.h"
#include "game/world_lists.h"

namespace {

// A flat dry board with the player in the middle and enemies of kinds 2..14 around it,
// close enough that they wake, chase and shoot.
std::unique_ptr<Tvform> FullLevel() {
  auto f = std::make_unique<Tvform>();
  TWorld& w = *f->World;
  for (int x = 0; x < kBoardSize; ++x)
    for (int z = 0; z < kBoardSize; ++z) w.Cell(x, z) = {4, 0, 1, 0};
  w.Floor = -200;
  w.Params().Gravity = 1;
  w.Params().Friction = 0.9f;
  w.GameState = TGameState::Game;
  SpawnUnit(w, 1, {64, 64}, 0);
  w.Bodies[kPlayerUnit].SegmentCount = 25;
  w.Bodies[kPlayerUnit].Invulnerability = 1e9f; // stays whole, so the pass does not change
  int kind = 2;
  for (int x = 52; x <= 76 && w.UnitCount < kMaxUnits; x += 2)
    for (int z = 52; z <= 76 && w.UnitCount < kMaxUnits; z += 2) {
      if (x == 64 && z == 64) continue;
      SpawnUnit(w, kind, {x, z}, kind == 4 || kind == 5 ? 0 : 1);
      kind = kind == 14 ? 2 : kind + 1;
    }
  return f;
}

// As the unit pass steps them: through the unit grid, refiling each unit after its step.
void StepAllEnemies(Tvform& f) {
  TWorld& w = *f.World;
  TUnitPassGrid grid(f);
  for (int i = 1; i <= w.UnitCount; ++i) {
    const TUnit& u = w.Units[i];
    if (u.Active == 1 && u.Alive == 1 && u.Behaviour >= 2 && u.Behaviour <= 14) StepEnemy(f, i);
    grid.Stepped(i);
  }
}

void BM_EnemyStepFullLevel(benchmark::State& state) {
  auto f = FullLevel();
  TWorld& w = *f->World;
  auto saved = std::make_unique<TWorld>();
  std::memcpy(saved.get(), &w, sizeof(TWorld));
  RandSeed = 1;
  int steps = 0;
  for (auto _ : state) {
    StepAllEnemies(*f);
    benchmark::DoNotOptimize(w.Units[2].Pos);
    // Every 400 steps (10 s of play) the level starts over, with the shots cleared.
    if (++steps == 400) {
      state.PauseTiming();
      std::memcpy(&w, saved.get(), sizeof(TWorld));
      steps = 0;
      state.ResumeTiming();
    }
    w.Effects.Count = 0;
  }
  state.counters["units"] = static_cast<double>(saved->UnitCount);
}
BENCHMARK(BM_EnemyStepFullLevel)->Unit(benchmark::kMicrosecond);

} // namespace
