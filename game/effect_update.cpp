#include "game/effects.h"
#include "game/form.h"

void UpdateEffects(Tvform&, TEffectList&) {}

void DirectionAngles(const TVec3&, const TVec3&, float (&)[2]) {}

void BuildFlares(Tvform&) {}
