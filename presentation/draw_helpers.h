#pragma once
// Drawing helpers shared by the views: the fade overlay, the sky backdrop, model calls and
// sphere mapping.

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
