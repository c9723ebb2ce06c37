#pragma once
// The paved way to the exit as a player reads it off the board (tools/sample_data/level_path.h):
// the path cells joined to the cell the creature starts on and, where the run ends, the scales
// and the teleport just beyond them.

#include <vector>

#include "game/world.h"

struct TWay {
  std::vector<TCell> Cells; // the path cells joined to the start, the scales and teleport too
  TCell Scales{}, Teleport{};
  float DeviceTop = 0; // the height of the scales' and the teleport's paving, in units
};

// False when no run of path cells from the start ends in scales and a teleport: a paving cell a
// quarter below the path cell south of it, and north of it a paving dead end as low.
bool ReadWay(const TWorld& w, TCell start, TWay& way);
