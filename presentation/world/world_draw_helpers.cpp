/*
 * Works out which cells the world passes draw around the camera, and small values they share, such
 * as seabed heights and sheet coordinates. Cell indices are clamped to the board, so callers can
 * index with them directly.
 */
#include "presentation/world/world_draw_helpers.h"

#include <algorithm>

#include "engine/delphi_math.h"
#include "presentation/view.h"

namespace {

// In 64 bits: a truncated value may be the integer indefinite.
int32_t ClampCell(int64_t n) {
  return static_cast<int32_t>(std::clamp<int64_t>(n, 0, kBoardSize - 1));
}

const TVec3& PlayerPos(const TView& v) {
  return v.Form.World->Units[v.Form.PlayerUnit].Pos;
}

} // namespace

TCellWindow TileWindow(double cameraX, double cameraZ, float playerY) {
  const int64_t cx = Trunc(cameraX), cz = Trunc(cameraZ);
  // The window reaches further back as the player rises: camera cell (30, 30) and height 2.5 give
  // X 9 to 37 and Z 6 to 37 before clamping.
  return {ClampCell(cx - 19 - Trunc(playerY)), ClampCell(cx + 7),
          ClampCell(cz - 19 - Trunc(2.0 * playerY)), ClampCell(cz + 7)};
}

TCellWindow SeabedWindow(double cameraX, double cameraZ, float playerY) {
  const int64_t cx = Trunc(cameraX), cz = Trunc(cameraZ);
  const int64_t back = 19 + static_cast<int64_t>(Trunc(2.0 * playerY));
  return {ClampCell(cx - back), ClampCell(cx + 12), ClampCell(cz - back), ClampCell(cz + 12)};
}

float SeabedHeight(const TView& v, int32_t x, int32_t z) {
  const uint8_t value = v.Form.Seabed[ClampCell(x)][ClampCell(z)];
  // Maps 0 to -4.3 and 255 to -0.3.
  return static_cast<float>(value / 255.0 * 4 - 4.3);
}

bool NearPlayer(const TView& v, const TVec3& point) {
  if (v.Form.World->GameState == TGameState::LevelEditor) return true;
  const TVec3& p = PlayerPos(v);
  return Distance(p, point) < static_cast<float>(static_cast<int64_t>(Trunc(p.y)) + 15);
}

float TeleportPulse(int32_t cycle) {
  return static_cast<float>((cycle <= 20 ? cycle : 40 - cycle) / 20.0);
}

TSheetFrame BonusSheetFrame(float frame) {
  const int32_t f = Trunc(frame);
  // Frames run through eight rows before the next column: frame 10 is column 1, row 2, so s is
  // 0.25 to 0.5 and t 0.75 to 0.625.
  const int32_t c = f / 8, r = f % 8;
  return {c / 4.0, 1 - r / 8.0, (c + 1) / 4.0, 1 - (r + 1) / 8.0};
}
