#pragma once
// A small world for the rule tests: the creature alone on a board, with helpers to place
// units, effects and ground.

#include <algorithm>
#include <cstdint>

#include "game/form.h"
#include "game/world_lists.h"
#include "support/host.h"

struct TRuleWorld {
  THeadlessHost host;
  Tvform& f = host.Form();
  TWorld& w = host.World();

  TRuleWorld() {
    w.GameState = TGameState::Game;
    w.UnitCount = 1;
    TUnit& hero = Hero();
    hero.Active = 1;
    hero.Alive = 1;
    hero.Kind = 1;
    hero.Behaviour = 1;
    hero.Radius = 0.21f;
    hero.Pos = {64.5f, 0.5f, 64.5f};
    w.Params().Gravity = 1;
    w.Hero = 1;
  }

  TUnit& Hero() { return w.Units[kPlayerUnit]; }
  TUnitBody& Body() { return w.Bodies[kPlayerUnit]; }

  // Appends a unit record and returns its slot.
  int32_t AddUnit(int32_t kind, TVec3 pos, float radius, float health) {
    TUnit u{};
    u.Alive = 1;
    u.Kind = kind;
    u.Behaviour = kind;
    u.Pos = pos;
    u.Radius = radius;
    u.Health = u.MaxHealth = health;
    AddUnitRecord(w, u);
    return w.UnitCount;
  }

  // Every cell a flat piece of the given height in quarter units.
  void FlatBoard(int32_t height) {
    for (auto& column : w.LevelBlock.Board)
      for (TBoardCell& c : column) c = {height, 0, 1, 0};
  }
};

inline int CountKind(const TEffectList& list, int32_t kind) {
  int n = 0;
  for (int i = 1; i <= list.Count; ++i) n += list.Items[i].Kind == kind;
  return n;
}

// The slot of the first effect of a kind, 0 when there is none.
inline int FindKind(const TEffectList& list, int32_t kind) {
  for (int i = 1; i <= list.Count; ++i)
    if (list.Items[i].Kind == kind) return i;
  return 0;
}
