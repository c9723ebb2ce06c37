#include "game/level_exit.h"
#include "game/form.h"

void CollectBonuses(Tvform&) {}

void UpdateScales(Tvform&) {}

void UpdateTeleport(Tvform&) {}

void FinishFinalBoss(Tvform&) {}
