#pragma once
// Board-piece models. A cell spans model x 0..200 and y -200..0 (z up); the piece's surface at
// (fx, fz) lies at model (200 fx, -200 fz, 100 + 200 (surface - h)), so what is drawn matches
// the ground that the rules collide with.

#include <string>

#include "tools/sample_data/mesh.h"

enum class TPieceShape {
  Flat,
  RampL,
  RampR,
  RampU,
  RampD,
  CornerUL,
  CornerUR,
  CornerDL,
  CornerDR,
  HalfDR,
  HalfDL,
  HalfUL,
  HalfUR,
  Thorn,
  Bridge,
};

struct TPieceModel {
  TPieceShape Shape;
  const char* SharedFile; // under gdata/models/
  const char* OwnPrefix;  // the world's own file is OwnPrefix + N + OwnSuffix
  const char* OwnSuffix;
};

// The fifteen piece model files of a world.
extern const TPieceModel kPieceModels[15];

// The surface above h at (fx, fz) of a shape; false where the shape has none.
bool ShapeSurface(TPieceShape shape, float fx, float fz, float& d);

// own: the variant a world brings itself (other textures).
TGenModel BuildPiece(TPieceShape shape, bool own);
