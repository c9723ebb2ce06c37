#pragma once
// Particles, shots, weather and lantern flares drawn as billboards.

#include "engine/values.h"
#include "game/world.h"

struct TView;

void DrawEffects(TView& v, TEffectList& list, const TVec3& camera);
void DrawBillboardQuad(float x1, float y1, float x2, float y2);
void DrawParticles(TView& v);
void DrawFlares(TView& v);
