#pragma once
// Level files and game start.

#include <cstdint>

struct Tvform;

// Loads level n and sets the world up to play it; false when the level is missing.
bool LoadLevel(Tvform& f, int32_t n);
void StartNewGame(Tvform& f);
void StartChosenLevel(Tvform& f);
