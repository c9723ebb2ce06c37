#pragma once
// Thrown balls and the sharks of water levels.

struct Tvform;

void UpdateBalls(Tvform& f);
void UpdateSharks(Tvform& f);
