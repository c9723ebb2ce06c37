#include "game/enemies.h"
#include "game/form.h"

void StepEnemy(Tvform&, int) {}
