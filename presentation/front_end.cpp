/*
 * The front end's step and drawing do nothing here.
 */
#include "presentation/front_end.h"
#include "presentation/view.h"

void UpdateFrontEnd(TView&) {}
void DrawFrontEnd(TView&) {}
