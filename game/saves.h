#pragma once
// The quick save and the high-score table.

#include <cstdint>
#include <string_view>

#include "game/scores_block.h"

// Enters a score; returns the place 1..10, or 0.
int32_t InsertHighScore(TScores& scores, std::string_view name, int32_t score);
