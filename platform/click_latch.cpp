/*
 * Defers a button's release while its press mark stands; a frame that ran a step hands the
 * releases over and clears the marks.
 */
#include "platform/click_latch.h"

void TClickLatch::Pressed(size_t button) {
  if (button < kButtons) pressedSinceStep_[button] = true;
}

bool TClickLatch::Released(size_t button, int x, int y) {
  if (button >= kButtons || !pressedSinceStep_[button]) return true;
  held_[button] = true;
  // A second release before the step overwrites this one, so the last position counts.
  releases_[button] = {button, x, y};
  return false;
}

std::vector<TClickLatch::TRelease> TClickLatch::FrameDrawn(bool stepped) {
  std::vector<TRelease> due;
  if (!stepped) return due;
  for (size_t b = 0; b < kButtons; ++b) {
    if (held_[b]) due.push_back(releases_[b]);
    held_[b] = false;
    pressedSinceStep_[b] = false;
  }
  return due;
}
