#pragma once
// The soak: the sample levels played headless for a while with random held keys, long frames,
// level exits and quick-save round trips, the world record checked against the range rules at
// every step.

#include <cstdint>
#include <ostream>

#include "tools/soak/soak_common.h"

struct TSoakReport {
  int64_t Steps = 0;
  int64_t Ticks = 0;
  int64_t Games = 0;
  int64_t Levels = 0;
  int64_t Saves = 0;
  int64_t Loads = 0;
  int64_t Faults = 0;
};

// Plays until the time is up or the first fault; writes one line a minute (steps, memory) and
// one line for a fault to log.
TSoakReport RunSoak(const TSoakOptions& options, std::ostream& log);
