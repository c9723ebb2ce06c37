#include "game/saves.h"

int32_t InsertHighScore(TScores&, std::string_view, int32_t) {
  return 0;
}
