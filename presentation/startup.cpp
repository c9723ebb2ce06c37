#include "presentation/startup.h"
#include "presentation/view.h"

void ddrawInitialize(TView&) {}
void DrawLoadingScreen(TView&, uint8_t) {}
void LoadSeabedHeights(TView&) {}
void LoadWorldAssets(TView&, int32_t) {}
