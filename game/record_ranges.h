#pragma once
// What a world record may hold: every count, kind, timer and counter within the values the rules
// give it, every float finite. The quick-save check, the level reader and the soak use these.

#include <cstdint>
#include <limits>
#include <string>

#include "game/world.h"

// Adds without wrapping: the counters the rules count without a bound (score, lives, the level
// countdown, particle ages) stop at the int32 limits.
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
  int32_t sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

// The first float of the level parameters that is not finite, named as in the record
// ("Params.Friction"), or empty when every one is.
std::string NonFiniteParam(const TLevelParams& p);

// The first field out of range, named as in the record ("TeleportCounter", "Units[3].Pos"), or
// empty when the whole record is in range. Lists are looked at in the slots the rules read
// (1..count for units, balls, bonuses and effects); the game state itself is not looked at.
std::string OutOfRangeField(const TWorld& w);
