#pragma once
// GL passes shared by the unit, creature and ball drawing.

#include <cstdint>

#include "engine/values.h"

struct TView;
struct TKVOGL_Model;

// Light0 above and behind the point, Light1 to its other side; both applied.
void PlaceLightsAt(TView& v, const TVec3& p);
// The light colours of the level's day colour.
void SetDayLights(TView& v);
// A shadow quad multiplied onto the board under (x, z), rotated by angle degrees about the
// vertical; the quad itself only when drawQuad and inside the view.
void DrawBlobShadow(TView& v, const TVec3& at, int32_t slot, float angle, float hx, float hy,
                    bool drawQuad = true);
// Calls the model's list; a missing model draws nothing.
void CallModel(const TKVOGL_Model* model);
// As CallModel, but a model wholly outside the view only leaves the state its list leaves.
void CallModelInView(const TKVOGL_Model* model);
// Texturing off, blending (ONE, ONE) on; then back to (SRC_ALPHA, ONE_MINUS_SRC_ALPHA), texturing
// on.
void BeginGlowPass();
void EndGlowPass();
