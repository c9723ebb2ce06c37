/*
 * Defines DrawUnits and DrawHero as empty functions that draw nothing.
 */
#include "presentation/units_draw.h"
#include "presentation/view.h"

void DrawUnits(TView&) {}
void DrawHero(TView&) {}
