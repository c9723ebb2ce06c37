#pragma once
// Thrown balls and the sharks of water levels.

// A spawner throws while the creature is nearer than this to the middle of its cell.
constexpr float kSpawnerReach = 10;

struct Tvform;

void UpdateBalls(Tvform& f);
void UpdateSharks(Tvform& f);
