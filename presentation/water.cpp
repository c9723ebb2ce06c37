/*
 * Defines the water stepping and drawing functions with empty bodies, so they leave the field and
 * view unchanged.
 */
#include "presentation/water.h"
#include "presentation/view.h"

void InitWater(TWaterField&) {}
void AddRipple(TWaterField&, int32_t, int32_t, int32_t, int32_t) {}
void StepWater(TWaterField&) {}
void ComputeWaterNormals(TWaterField&) {}
void UpdateWater(TWaterField&, float) {}
void DrawWaterMesh(const TWaterField&) {}
void DrawWaterLayer(TView&) {}
void UpdateWaterDrift(TView&) {}
