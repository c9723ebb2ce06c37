#pragma once
// Helpers shared by the world passes: the cell windows, the seabed height, the player's reach
// and the door and bonus sheet timings.

#include <cstdint>

#include "engine/values.h"

struct TView;

// Board cells from (X1, Z1) to (X2, Z2), both ends included.
struct TCellWindow {
  int32_t X1, X2, Z1, Z2;
};
// Around the camera cell (cx, cz) for a player at height y: pieces and decoration, and the seabed.
TCellWindow TileWindow(double cameraX, double cameraZ, float playerY);
TCellWindow SeabedWindow(double cameraX, double cameraZ, float playerY);
// The seabed height map read as a world height; a column beyond the map reads the last one.
float SeabedHeight(const TView& v, int32_t x, int32_t z);
// Within the activation range of the player creature (always in the editor).
bool NearPlayer(const TView& v, const TVec3& point);
// The door's additive brightness over the teleport cycle 0..40: dark at both ends, full at 20.
float TeleportPulse(int32_t cycle);

// One frame of an 8 x 4 bonus sheet: s runs from S1 (left) to S2, t from T1 (bottom) to T2.
struct TSheetFrame {
  double S1, T1, S2, T2;
};
TSheetFrame BonusSheetFrame(float frame);
