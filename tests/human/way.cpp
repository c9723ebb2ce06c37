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
  auto isPath = [&](int x, int z) {
    return OnBoard(x, z) && board[x][z].Height > 0 && IsPathPiece(board[x][z].Piece);
  };
  if (!isPath(start.X, start.Z)) return false;

  std::array<bool, kBoardSize * kBoardSize> joined{};
  auto onWay = [&](int x, int z) { return OnBoard(x, z) && joined[x * kBoardSize + z]; };
  way.Cells.clear();
  joined[start.X * kBoardSize + start.Z] = true;
  way.Cells.push_back(start);
  for (size_t i = 0; i < way.Cells.size(); ++i)
    for (const TCell d : kAround) {
      const int x = way.Cells[i].X + d.X, z = way.Cells[i].Z + d.Z;
      if (!isPath(x, z) || onWay(x, z)) continue;
      joined[x * kBoardSize + z] = true;
      way.Cells.push_back({x, z});
    }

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
    if (wayNeighbours(x, z) != 2 || wayNeighbours(x, z - 1) != 1) continue;
    way.Scales = {x, z};
    way.Teleport = {x, z - 1};
    way.DeviceTop = h / 4.0f;
    ++found;
  }
  return found == 1;
}
