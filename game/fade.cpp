#include "game/fade.h"
#include "game/form.h"

void StartFade(Tvform&, const TColor4&, float) {}

void UpdateFade(Tvform&) {}
