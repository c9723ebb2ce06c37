#include "human/known_map.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "human/camera_view.h"
#include "human/places.h"
#include "tools/sample_data/level_path.h"

namespace {

constexpr int32_t kThorns = 21;
constexpr float kDoorDown = 1.2f;   // the door's drawn sink once it has opened all the way
constexpr double kScalesRise = 0.1; // the scales' plate above its cell
constexpr double kBoothWall = 1.4;  // the shut teleport above its cell

int Index(int x, int z) {
  return x * kBoardSize + z;
}

bool OnBoard(int x, int z) {
  return x >= 0 && z >= 0 && x < kBoardSize && z < kBoardSize;
}

bool SameCell(TVec3 p, int x, int z) {
  return static_cast<int>(std::floor(p.x)) == x && static_cast<int>(std::floor(p.z)) == z;
}

// Posts, palms, spawners and barrels stand inside their cell; fir trees fill it.
bool DecorBlocks(int32_t decor, double fx, double fz) {
  if (decor == 1 || decor == 3) return true;
  const bool post = decor == 2 || (decor >= 4 && decor <= 7);
  return post && fx > 0.1 && fx < 0.9 && fz > 0.1 && fz < 0.9;
}

} // namespace

TKnownMap::TKnownMap() : block_(std::make_unique<TLevelBlock>()) {}

bool TKnownMap::Known(int x, int z) const {
  return OnBoard(x, z) && known_[Index(x, z)];
}

bool TKnownMap::OnWay(int x, int z) const {
  return OnBoard(x, z) && onWay_[Index(x, z)];
}

void TKnownMap::See(const TPercept& p) {
  bool newPath = false;
  for (const TSeenCell& c : p.Cells) {
    const int i = Index(c.X, c.Z);
    if (known_[i]) continue;
    known_[i] = true;
    block_->Board[c.X][c.Z] = {c.Height, c.Decor, c.Piece, 0};
    if (c.Decor == TDecorKind::BallSpawner) spawners_.push_back({c.X, c.Z});
    newPath |= IsPathCell(*block_, c.X, c.Z);
  }
  // The creature starts on the paving: until the way shows, where it is seen is taken for the
  // start, so that a sighting the eyes put beside the paving does not hide the way for good.
  if (p.CreatureSeen && way_.empty()) {
    start_ = CellOf(p.Creature);
    hasStart_ = true;
    newPath = true;
  }
  if (p.ScalesSeen) {
    scalesKnown_ = true;
    scales_ = p.Scales;
  }
  if (p.TeleportSeen) {
    teleportKnown_ = true;
    teleport_ = p.Teleport;
    doorDown_ = p.DoorSunk >= kDoorDown - 0.01f;
  }
  if (newPath || !pathSeen_) Trace();
}

void TKnownMap::SetStart(TCell start) {
  start_ = start;
  hasStart_ = true;
  Trace();
}

void TKnownMap::Trace() {
  if (!hasStart_) return;
  way_.clear();
  onWay_.fill(false);
  for (const TPathStep& step : JoinedPathCells(*block_, start_)) {
    way_.push_back(step.At);
    onWay_[Index(step.At.X, step.At.Z)] = true;
  }
  pathSeen_ = !way_.empty();
}

bool TKnownMap::WayOn(TCell& frontier) const {
  for (auto c = way_.rbegin(); c != way_.rend(); ++c)
    for (const TCell d : {TCell{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
      if (OnBoard(c->X + d.X, c->Z + d.Z) && !Known(c->X + d.X, c->Z + d.Z)) {
        frontier = *c;
        return true;
      }
  return false;
}

bool TKnownMap::Crossable(int x, int z) const {
  return Known(x, z) && WalkablePiece(Cell(x, z));
}

double TKnownMap::HeightAt(double x, double z) const {
  double h = GroundOf(*block_, x, z);
  const int cx = static_cast<int>(std::floor(x)), cz = static_cast<int>(std::floor(z));
  if (scalesKnown_ && SameCell(scales_, cx, cz)) h += kScalesRise;
  if (teleportKnown_ && !doorDown_ && SameCell(teleport_, cx, cz)) h += kBoothWall;
  return h;
}

bool TKnownMap::Blocks(double x, double z, double y) const {
  const int cx = static_cast<int>(std::floor(x)), cz = static_cast<int>(std::floor(z));
  if (!Known(cx, cz)) return false;
  if (DecorBlocks(Cell(cx, cz).Decor, x - cx, z - cz)) return true;
  return HeightAt(x, z) > y;
}

bool TKnownMap::Deadly(int x, int z) const {
  if (!Known(x, z)) return false;
  const TBoardCell& c = Cell(x, z);
  return c.Height <= 0 || c.Piece == kThorns;
}
