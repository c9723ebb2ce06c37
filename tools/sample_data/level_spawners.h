#pragma once
// Ball spawners where the way is (level_path.h), placed once the path and the exit are painted.

#include "tools/sample_data/level_layout.h"

// After the spawners the layout placed itself (those of the start island), one on the exit's
// island and then, walking the path from the start, one wherever the path leaves the throwing
// range of those so far: each on open ground, reaching as far along the path as it can.
void SpawnersAlongThePath(TLayout& L);
