#pragma once
// A small enemy arena: a flat dry board of height 1 (every cell Height 4, a flat piece), the
// player in slot 1 with ten body segments, and units placed at exact points.

#include <cstdint>

#include "game/form.h"
#include "game/world.h"
#include "support/host.h"

class TEnemyArena {
public:
  explicit TEnemyArena(uint32_t seed = 12345);

  THeadlessHost host;
  Tvform& f;
  TWorld& w;
  static constexpr int kPlayer = 1;

  // A unit of kind with its spawn values, standing at pos; answers its slot (0 when none was
  // added).
  int Add(int32_t kind, TVec3 pos, int32_t aiState = 0);
  TUnit& Unit(int i) { return w.Units[i]; }
  TUnit& Player() { return w.Units[kPlayer]; }
  TUnitBody& PlayerBody() { return w.Bodies[kPlayer]; }
  void SetCell(int x, int z, int32_t height, int32_t piece = 1);
  // How often the sound was played.
  int Played(const char* sound) const;
  // StepEnemy of unit i, steps times.
  void Step(int i, int steps = 1);

private:
  int parked_ = 0;
};
