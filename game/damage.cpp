#include "game/damage.h"
#include "game/form.h"

void HurtHero(Tvform&) {}

void KillHero(Tvform&, bool) {}

void StartGameOver(Tvform&) {}

void RespawnHero(Tvform&) {}
