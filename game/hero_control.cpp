#include "game/form.h"
#include "game/hero.h"

void UpdateHeroInput(Tvform&) {}

void ControlHero(Tvform&) {}
