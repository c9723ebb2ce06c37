#pragma once
// The look of each of the seven worlds: colours of sky, water, seabed, ground and sides.

#include "tools/sample_data/image.h"

struct TWorldStyle {
  const char* Name;
  TRgba SkyTop, SkyBottom, Water, Seabed;
  TRgba Ground, GroundAlt; // the two members of a piece pair
  TRgba Side;
};

// World 1..7.
const TWorldStyle& WorldStyle(int world);
