#pragma once
// A small made-up level for the data checks to refuse: flat land at height 4 over a square of
// the board, with a paved row running east from the start.

#include <memory>

#include "game/world.h"
#include "game/world_lists.h"
#include "tools/sample_data/level_path.h"

namespace gdata_fixture {

constexpr int kLow = 16, kHigh = 60; // the land's first and last cells along x and z
constexpr int kRow = 30;             // the paved row, from x = kPathFrom to kPathTo
constexpr int kPathFrom = 20, kPathTo = 40;

inline std::unique_ptr<TWorld> FlatLevel() {
  auto w = std::make_unique<TWorld>();
  for (int x = kLow; x <= kHigh; ++x)
    for (int z = kLow; z <= kHigh; ++z) w->Cell(x, z) = {4, 0, (x + z) % 2 ? 2 : 1, 0};
  for (int x = kPathFrom; x <= kPathTo; ++x) w->Cell(x, kRow).Piece = kPathPaving;
  w->Params().StartX = kPathFrom;
  w->Params().StartZ = kRow;
  w->TeleportCounter = 40;
  w->Units[kPlayerUnit].TopSpeed = 0.19f;
  return w;
}

} // namespace gdata_fixture
