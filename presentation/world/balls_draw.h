#pragma once
// Thrown balls and the sharks of water levels.

#include "game/world.h"

struct TView;

void DrawBalls(TView& v);
void DrawSharks(TView& v);

// Sharks swim only while the alarm is on, on water levels outside world 6.
bool SharksShown(const TWorld& w);
// Where a shark is drawn: its wobble circle of radius 0.5 at height -0.3, and its Z angle in
// degrees with the tail swing.
TVec3 SharkPosition(const TShark& s);
double SharkAngle(const TShark& s);
