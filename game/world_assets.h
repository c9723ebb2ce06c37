#pragma once
// A world's board pieces and pictures, loaded when a level lies in another world.

#include <cstdint>

struct Tvform;

void LoadWorld(Tvform& f, int32_t n);
