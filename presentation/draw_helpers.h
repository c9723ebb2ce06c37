#pragma once
// Drawing helpers shared by the views: the fade overlay, the sky backdrop, the loading picture,
// model calls and sphere mapping.

#include <cstdint>

struct TView;
struct TKVOGL_Model;

void DrawFade(TView& v);
void DrawBackdrop(TView& v);
// The backdrop's texture, colour and face state without its quad.
void BackdropState(TView& v);

// A model's display list; an empty model draws nothing.
void CallModel(const TKVOGL_Model& m);
// Texture coordinate generation S, T and R on or off (the mode stays the sphere map).
void SetSphereMapping(bool on);

// The loading picture over the whole screen, white or black, presented at once.
void DrawLoadingScreen(TView& v, uint8_t white);
// The same without presenting it.
void DrawLoadingPicture(TView& v, uint8_t white);
