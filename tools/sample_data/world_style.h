#pragma once
// The look of each of the seven worlds: colours of sky, water, seabed, ground and sides, and of
// the path's paving and the kerbs, which stand out from every ground of the world.

#include "tools/sample_data/image.h"

struct TWorldStyle {
  const char* Name;
  TRgba SkyTop, SkyBottom; // the sky picture, which shows only where the board has holes
  TRgba Water, Seabed;
  TRgba Ground, GroundAlt; // the two members of a piece pair
  TRgba Side;
  TRgba Paving, Joint; // the path's flagstones and the joints between them
  TRgba KerbA, KerbB;  // the kerbs' alternating blocks
};

// World 1..7.
const TWorldStyle& WorldStyle(int world);
