#pragma once
// The timing rules of the message loop, fed with millisecond clock readings.

#include <cstdint>

// The idle-time frame clock: each tick passes the whole milliseconds since the previous tick
// (the first one counts from the moment the clock was enabled). A tick needs at least 1 ms.
class TFrameClock {
public:
  void SetEnabled(bool enabled, uint64_t nowMs);
  bool Enabled() const { return enabled_; }
  // The lag of a tick that is due now, or 0 when none is.
  int32_t Poll(uint64_t nowMs);

private:
  bool enabled_ = false;
  uint64_t last_ = 0;
};

// A periodic timer: fires once when intervalMs have passed since it was enabled or last fired.
// Late readings fire it once, not once per missed interval.
class TIntervalTimer {
public:
  explicit TIntervalTimer(uint32_t intervalMs) : interval_(intervalMs) {}
  void SetEnabled(bool enabled, uint64_t nowMs);
  bool Poll(uint64_t nowMs);

private:
  uint32_t interval_;
  bool enabled_ = false;
  uint64_t due_ = 0;
};
