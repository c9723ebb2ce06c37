#include "platform/frame_pacer.h"

namespace {

constexpr uint64_t kSecondUs = 1000000;
constexpr int kUnknownRefreshHz = 60;

} // namespace

TFramePacer::TFramePacer(int refreshHz, bool swapIntervalSet)
    : period_(kSecondUs / static_cast<uint64_t>(refreshHz > 0 ? refreshHz : kUnknownRefreshHz)),
      pacing_(!swapIntervalSet) {}

uint64_t TFramePacer::WaitUs(uint64_t nowUs) const {
  if (!pacing_ || !started_ || nowUs >= due_) return 0;
  return due_ - nowUs;
}

void TFramePacer::FrameStarted(uint64_t nowUs) {
  if (started_ && !pacing_) {
    const bool wellUnder = nowUs - last_ < period_ * 3 / 4;
    shortFrames_ = wellUnder ? shortFrames_ + 1 : 0;
    pacing_ = shortFrames_ >= kShortFramesToPace;
  }
  // Frames keep to a grid one refresh apart; a frame late by a whole refresh or more starts a
  // new grid, so lost time is never made up with a burst of frames.
  uint64_t next = due_ + period_;
  if (!started_ || next <= nowUs || next > nowUs + period_) next = nowUs + period_;
  due_ = next;
  last_ = nowUs;
  started_ = true;
}
