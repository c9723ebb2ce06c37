/*
 * Turns clock readings into frame lags and timer firings by comparing each with a stored time.
 */
#include "platform/frame_clock.h"

#include <cstdint>
#include <limits>

void TFrameClock::SetEnabled(bool enabled, uint64_t nowMs) {
  // Enabling twice must not move last_, or time not yet reported would be lost.
  if (enabled && !enabled_) last_ = nowMs;
  enabled_ = enabled;
}

int32_t TFrameClock::Poll(uint64_t nowMs) {
  if (!enabled_ || nowMs <= last_) return 0;
  uint64_t elapsed = nowMs - last_;
  // Moved before the cap applies, so lag beyond it is dropped.
  last_ = nowMs;
  constexpr uint64_t kMaxLag = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(elapsed < kMaxLag ? elapsed : kMaxLag);
}

void TIntervalTimer::SetEnabled(bool enabled, uint64_t nowMs) {
  if (enabled && !enabled_) due_ = nowMs + interval_;
  enabled_ = enabled;
}

bool TIntervalTimer::Poll(uint64_t nowMs) {
  if (!enabled_ || nowMs < due_) return false;
  due_ = nowMs + interval_;
  return true;
}
