#pragma once
// Particles, shots, weather and lantern flares drawn as billboards.

#include <cstdint>

#include "engine/values.h"
#include "game/world.h"

struct TView;

void DrawEffects(TView& v, TEffectList& list, const TVec3& camera);
void DrawBillboardQuad(float x1, float y1, float x2, float y2);
void DrawParticles(TView& v);
void DrawFlares(TView& v);

// How one effect looks this frame: an optional line from its position, then an optional
// camera-facing square. Texture numbers index the list's Textures.
struct TEffectLook {
  bool HasLine = false;
  float LineWidth = 0; // 0: the width left by the last line drawn
  bool LineAdditive = false;
  TVec3 LineEnd{};
  TColor4 LineFrom{}, LineTo{};

  bool HasBillboard = false;
  int32_t Texture = 0;
  bool Additive = false;
  TColor4 Color{};
  float Half = 0;
};

// Only effects near the player creature are drawn: Trunc(player y) + 15 > distance.
bool EffectInDrawRange(const TVec3& player, const TVec3& pos);
// The look of an effect by kind. Writes the faded alpha back into the colour of the kinds that
// fade with age; jitter() gives the sparkle's colour noise, one call per channel, blue first.
TEffectLook EffectLookFor(TEffect& e, int32_t screenWidth, double (*jitter)());
