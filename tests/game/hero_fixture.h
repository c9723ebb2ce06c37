#pragma once
// A world ready to play, built in code: a flat board of height 4 (one unit), the creature
// standing on cell (30, 30), hero 1, friction 0.9, gravity factor 1, game state 1.

#include "game/board.h"
#include "game/world_lists.h"
#include "support/host.h"

struct PlayHost : THeadlessHost {
  explicit PlayHost(uint32_t seed = 12345) : THeadlessHost(seed) {
    TWorld& w = World();
    for (int x = 0; x < kBoardSize; ++x)
      for (int z = 0; z < kBoardSize; ++z) w.Cell(x, z) = {4, 0, 1, 0};
    w.Params().Friction = 0.9f;
    w.Params().Gravity = 1;
    w.Params().WorldNumber = 1;
    w.Params().DayColor = w.SkyColor = {1, 1, 1, 1};
    w.Floor = -200;
    w.GameState = 1;
    w.Hero = 1;
    SpawnUnit(w, 1, {30, 30}, 0);
    Hero().Pos.y = 1.0f + Hero().Radius; // resting on the ground
    Hero().Vel = {0, 0, 0};
    Body().TimeLeft = 4840;
  }

  TUnit& Hero() { return World().Units[1]; }
  TUnitBody& Body() { return World().Bodies[1]; }

  // A unit of the kind on the cell, placed without the spacing test.
  int32_t AddUnit(int32_t kind, float x, float z) {
    TWorld& w = World();
    int32_t n = w.UnitCount;
    TUnit saved = w.Units[1];
    w.Units[1].Pos = {-100, -100, -100};
    SpawnUnit(w, kind, {static_cast<int32_t>(x), static_cast<int32_t>(z)}, 0);
    w.Units[1] = saved;
    if (w.UnitCount == n) return 0;
    w.Units[w.UnitCount].Pos.x = x;
    w.Units[w.UnitCount].Pos.z = z;
    return w.UnitCount;
  }

  int SoundCount(const std::string& name) const {
    int n = 0;
    for (const auto& s : Sounds) n += s == name;
    return n;
  }
};
