#include "game/balls.h"
#include "game/form.h"

void UpdateBalls(Tvform&) {}

void UpdateSharks(Tvform&) {}
