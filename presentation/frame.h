#pragma once
// Frame composition: the state's drawing, the camera reset, motion blur and smoothing.

struct TView;

void DrawFrame(TView& v);
void ResetCamera(TView& v);
// Amount 0 is the blur pass, any other value the glow pass.
void SmoothPass(TView& v, float amount);
