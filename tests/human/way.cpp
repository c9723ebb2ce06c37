/*
 * Marks the path cells joined to the start in a board-wide table, then searches them for a sunken
 * two-cell dead end, whose place and height become the way's devices.
 */
#include "human/way.h"

#include <array>

#include "tools/sample_data/level_path.h"

namespace {

bool OnBoard(int x, int z) {
  return x >= 0 && z >= 0 && x < kBoardSize && z < kBoardSize;
}

constexpr TCell kAround[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

} // namespace

bool ReadWay(const TWorld& w, TCell start, TWay& way) {
  const auto& board = w.LevelBlock.Board;
  way.Cells.clear();
  for (const TPathStep& step : JoinedPathCells(w.LevelBlock, start)) way.Cells.push_back(step.At);
  if (way.Cells.empty()) return false;

  std::array<bool, kBoardSize * kBoardSize> joined{};
  for (const TCell c : way.Cells) joined[c.X * kBoardSize + c.Z] = true;
  auto onWay = [&](int x, int z) { return OnBoard(x, z) && joined[x * kBoardSize + z]; };

  auto paving = [&](int x, int z) { return onWay(x, z) && board[x][z].Piece == kPathPaving; };
  auto wayNeighbours = [&](int x, int z) {
    int n = 0;
    for (const TCell d : kAround) n += onWay(x + d.X, z + d.Z);
    return n;
  };
  int found = 0;
  for (const TCell c : way.Cells) {
    const int x = c.X, z = c.Z;
    if (!paving(x, z) || !paving(x, z - 1) || !onWay(x, z + 1)) continue;
    const int32_t h = board[x][z].Height;
    if (board[x][z - 1].Height != h || board[x][z + 1].Height != h + 1) continue;
    // A ramp's foot can pass the height test too, but there the run goes on, so the cell north of
    // it has two way neighbours.
    if (wayNeighbours(x, z) != 2 || wayNeighbours(x, z - 1) != 1) continue;
    way.Scales = {x, z};
    way.Teleport = {x, z - 1};
    way.DeviceTop = h / 4.0f;
    ++found;
  }
  // Several matches fail like none; Cells stays filled then, and the devices may hold the last
  // match.
  return found == 1;
}
