#pragma once
// Small value records of model files.

#include <cstdint>

struct TVector3DS {
  float x = 0, y = 0, z = 0;
};

struct TTexVert3DS {
  float u = 0, v = 0;
};

struct TFace3DS {
  uint16_t A = 0, B = 0, C = 0, Flags = 0;
};

// Angle, then the rotation axis.
struct TRotation3DS {
  float Angle = 0, X = 0, Y = 0, Z = 0;
};

struct TTrackHeader3DS {
  uint16_t TrackFlags = 0;
  int32_t ExtraA = 0;
  int32_t ExtraB = 0;
  int32_t KeyCount = 0;
};

struct TKeyHeader3DS {
  int32_t Frame = 0;
  uint16_t SplineFlags = 0;
  float Tension = 0, Continuity = 0, Bias = 0, EaseTo = 0, EaseFrom = 0;
};
