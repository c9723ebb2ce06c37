#include "game/game_step.h"
#include "game/form.h"

void UpdateGameStep(Tvform&) {}

void UpdateParticleList(Tvform&) {}
