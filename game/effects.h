#pragma once
// The effect and projectile lists: particles, shots, weather and lantern flares.

#include "engine/values.h"
#include "game/world.h"

struct Tvform;

void AddEffect(TEffectList& list, int32_t kind, const TVec3& pos, const TVec3& spin,
               const TVec3& vel, int32_t life, float gravityFactor, const TColor4& color,
               float size, float extra);
void ClearEffects(TEffectList& list);
void RemoveEffect(TEffectList& list, int32_t i);
// Removes every live effect of the world's Effects list whose Spin equals point exactly.
void RemoveEffectAt(TWorld& world, const TVec3& point);

// One step of every effect of the list.
void UpdateEffects(Tvform& f, TEffectList& list);
// Angles[1] the yaw and Angles[0] the elevation of the direction from a to b.
void DirectionAngles(const TVec3& a, const TVec3& b, float (&angles)[2]);
// Rebuilds the lantern flares of the level.
void BuildFlares(Tvform& f);

// The alpha a particle or cactus shot fades to with age (kinds 1, 2, 8, 9, 11; other kinds keep
// their colour's alpha); an effect of Life 0 reads 0.
float EffectFadeAlpha(const TEffect& e);
