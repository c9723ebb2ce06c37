#pragma once
// Frame pacing for displays whose buffer swap does not wait for the vertical blank although
// vertical sync was asked for: either the swap interval could not be set, or frames keep
// starting well under a refresh apart. Frames then start no faster than the display refreshes.
// Readings are microseconds of a steady clock.

#include <cstdint>

class TFramePacer {
public:
  // A refresh rate of 0 or less (unknown) counts as 60 Hz.
  TFramePacer(int refreshHz, bool swapIntervalSet);
  bool Pacing() const { return pacing_; }
  uint64_t PeriodUs() const { return period_; }
  // How long a frame that would start at nowUs must still wait; 0 when it may start.
  uint64_t WaitUs(uint64_t nowUs) const;
  void FrameStarted(uint64_t nowUs);

private:
  // Frames this many times in a row well under a refresh apart show that the swap does not wait.
  static constexpr int kShortFramesToPace = 8;

  uint64_t period_;
  bool pacing_;
  bool started_ = false;
  uint64_t last_ = 0; // start of the previous frame
  uint64_t due_ = 0;  // earliest start of the next frame
  int shortFrames_ = 0;
};
