#pragma once
// What a world record may hold: every count, kind, timer and counter within the values the rules
// give it, every float finite. The quick-save check, the level reader and the soak use these.

#include <cstdint>
#include <string>

#include "game/world.h"

// Adds without wrapping: the counters the rules count without a bound (score, lives, the level
// countdown, particle ages) stop at the int32 limits.
int32_t SaturatingAdd(int32_t a, int32_t b);

// True when every float of the level parameters is finite.
bool LevelParamsInRange(const TLevelParams& p);

// The first field out of range, named as in the record ("TeleportCounter", "Units[3].Pos"), or
// empty when the whole record is in range. Lists are looked at in slots 1..count; the game state
// itself is not looked at.
std::string OutOfRangeField(const TWorld& w);
