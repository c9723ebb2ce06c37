#pragma once
// Frame composition: the state's drawing, the camera reset, motion blur, smoothing, the fade
// overlay and the sky backdrop.

struct TView;

void DrawFrame(TView& v);
void ResetCamera(TView& v);
// Amount 0 is the blur pass, any other value the glow pass.
void SmoothPass(TView& v, float amount);
void DrawFade(TView& v);
void DrawBackdrop(TView& v);
// The backdrop's texture, colour and face state without its quad.
void BackdropState(TView& v);
