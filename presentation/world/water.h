#pragma once
// The rippling water surface: a height lattice stepped by a ripple rule, drawn as a drifting
// reflective mesh. Not part of the world record; never saved.

#include <cstdint>

#include "engine/values.h"

struct TView;

constexpr int kWaterLow = -2, kWaterHigh = 82; // every grid is indexed -2..82 on both axes
constexpr int kWaterSpan = kWaterHigh - kWaterLow + 1;

template <typename T> struct TWaterGrid {
  T Cells[kWaterSpan][kWaterSpan];
  T& operator()(int i, int j) { return Cells[i - kWaterLow][j - kWaterLow]; }
  const T& operator()(int i, int j) const { return Cells[i - kWaterLow][j - kWaterLow]; }
};

struct TWaterField {
  TWaterGrid<TVec3> Normals;
  TWaterGrid<TVec3> PrevNormals;
  TWaterGrid<TVec3> NextNormals;
  TWaterGrid<int32_t> Heights[2];
  TWaterGrid<int32_t[2]> Grid;
  TColor4 Color;
  float Tween;
  int32_t CurBuffer, OtherBuffer;
  int32_t WrapRow, WrapCol;
};

void InitWater(TWaterField& w);
void AddRipple(TWaterField& w, int32_t x, int32_t y, int32_t r, int32_t s);
void StepWater(TWaterField& w);
void ComputeWaterNormals(TWaterField& w);
void UpdateWater(TWaterField& w, float dt);
// The lattice as triangle strips; lattice units become world units by scaleX and scaleY. The
// caller sets the GL state.
void DrawWaterMesh(const TWaterField& w, float scaleX, float scaleY);

// The unit's small routines.
TVec3 TriangleNormal(const TVec3& a, const TVec3& b, const TVec3& c);
void NormalizeVec(TVec3& v);
float LerpFloat(float a, float b, float t);
// n brought into 0..77: the drawn lattice repeats every 78 rows and columns.
int32_t WrapWaterRow(int32_t n);
int32_t WrapWaterColumn(int32_t n);

// The water pass of the game view and the editor view; the drift of each update step.
void DrawWaterLayer(TView& v);
void UpdateWaterDrift(TView& v);
