#include "game/levels.h"
#include "game/form.h"

bool LoadLevel(Tvform&, int32_t) {
  return false;
}

void StartNewGame(Tvform&) {}

void StartChosenLevel(Tvform&) {}
