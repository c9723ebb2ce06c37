/*
 * Defines the overlay draw as an empty body that draws nothing.
 */
#include "presentation/hud.h"
#include "presentation/view.h"

void DrawHud(TView&) {}
