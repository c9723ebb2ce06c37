#include "game/destroy.h"
#include "game/form.h"

void DestroyUnit(Tvform&, int) {}
