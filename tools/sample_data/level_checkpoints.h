#pragma once
// Checkpoints where a creature sent back to them can walk off again.

#include "tools/sample_data/level_layout.h"

// Moves every checkpoint bonus to the nearest cell of open ground: flat or paved, with ground
// all around it that is neither kerb nor thorn, nothing standing on it or its neighbours that
// stops the creature, and no step at its edges. Run once the board is fully painted.
void OpenCheckpoints(TLayout& L);
