#pragma once
// Board geometry: ground heights, solidity for the creature and the enemies, solid tops,
// unit overlaps and the angle functions. Pure queries of the world record.

#include "engine/values.h"
#include "game/world.h"

struct Tvform;

// The height of a cell's ground piece at (fx, fz), rounded to float; false where the piece has
// no surface.
bool PieceSurface(int32_t piece, float h, float fx, float fz, float& surface);

float BoardHeightAt(const TWorld& w, const TVec3& p);

bool PointBlockedShaped(const TWorld& w, const TVec3& p);
bool BoxBlockedShaped(const TWorld& w, const TVec3& p, float half);
float SolidTopAt(const TWorld& w, const TVec3& p);
float BoxSolidTop(const TWorld& w, const TVec3& p, float half);
bool EnemyPointBlocked(const TWorld& w, const TVec3& p);
bool EnemyBoxBlocked(const TWorld& w, const TVec3& p, float half);

// What the cells under the last enemy box probe say at every height, where that is one answer
// or a height below which they block; probes over the same cells then read only that. Holds
// while the board, the scales and the teleport stay as they are (one enemy's move).
struct TEnemyBoxMemo {
  enum class TSays : uint8_t { None, Blocked, BelowTop, PerPoint };
  int16_t cells[8] = {}; // the probe's cells under its corners and centre, none at first
  TSays says = TSays::None;
  double top = 0; // BelowTop: blocked where y < top
};
bool EnemyBoxBlocked(const TWorld& w, const TVec3& p, float half, TEnemyBoxMemo& memo);

bool UnitNearOffset(const TWorld& w, int32_t a, const TVec3& offset);
int32_t FindUnitNearOffset(const TWorld& w, int32_t a, const TVec3& offset);
bool HeroNearOffset(const Tvform& f, int32_t a, const TVec3& offset);

double HeadingBetween(double a, double b, double c, double d);
double TurnToward(double current, double target, double step);
// angles[1] the yaw, angles[0] the pitch; an axis case may leave the caller's value.
void AnglesBetween(const TVec3& a, const TVec3& b, float (&angles)[2]);
