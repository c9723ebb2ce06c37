#pragma once
// The pictures of the path's paving and of the kerbs, in a world's colours: flagstones with dark
// joints, and kerb stones in two alternating colours, on the tops and on the sides of pieces.

#include "tools/sample_data/image.h"
#include "tools/sample_data/world_style.h"

TImage PavingTop(const TWorldStyle& s, uint32_t seed);
TImage PavingSide(const TWorldStyle& s, uint32_t seed);
TImage KerbTop(const TWorldStyle& s, uint32_t seed);
TImage KerbSide(const TWorldStyle& s, uint32_t seed);
