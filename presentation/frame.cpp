#include "presentation/frame.h"
#include "presentation/view.h"

void DrawFrame(TView&) {}
void ResetCamera(TView&) {}
void SmoothPass(TView&, float) {}
void DrawFade(TView&) {}
void DrawBackdrop(TView&) {}
