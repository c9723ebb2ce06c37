#include "enemy_fixture.h"

#include <algorithm>

#include "game/enemies.h"
#include "game/world_lists.h"

TEnemyArena::TEnemyArena(uint32_t seed) : host(seed), f(host.Form()), w(host.World()) {
  for (int x = 0; x < kBoardSize; ++x)
    for (int z = 0; z < kBoardSize; ++z) SetCell(x, z, 4);
  w.Floor = -200;
  w.Params().Gravity = 1;
  w.Params().Friction = 0.9f;
  // The scales and the teleport lie on cell (0, 0), away from every test.
  w.GameState = TGameState::Game;
  Add(1, {64.5f, 1, 64.5f});
  PlayerBody().SegmentCount = 10;
}

void TEnemyArena::SetCell(int x, int z, int32_t height, int32_t piece) {
  TBoardCell& c = w.Cell(x, z);
  c.Height = height;
  c.Piece = piece;
  c.Decor = 0;
}

int TEnemyArena::Add(int32_t kind, TVec3 pos, int32_t aiState) {
  // Spawned on a parking cell of the top rows, clear of the spacing test, then moved.
  int n = parked_++;
  TCell cell{2 + 2 * (n % 60), 112 + 2 * (n / 60)};
  const int32_t before = w.UnitCount;
  if (!SpawnUnit(w, kind, cell, aiState) || w.UnitCount == before) return 0; // refused or full
  w.Units[w.UnitCount].Pos = pos;
  return w.UnitCount;
}

int TEnemyArena::Played(const char* sound) const {
  return static_cast<int>(std::count(host.Sounds.begin(), host.Sounds.end(), sound));
}

void TEnemyArena::Step(int i, int steps) {
  for (int n = 0; n < steps; ++n) StepEnemy(f, i);
}
