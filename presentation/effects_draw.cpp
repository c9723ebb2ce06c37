/*
 * Effects, billboards, particles and flares draw nothing here: each function returns at once.
 */
#include "presentation/effects_draw.h"
#include "presentation/view.h"

void DrawEffects(TView&, TEffectList&, const TVec3&) {}
void DrawBillboardQuad(float, float, float, float) {}
void DrawParticles(TView&) {}
void DrawFlares(TView&) {}
