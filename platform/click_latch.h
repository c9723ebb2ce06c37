#pragma once
// Holds back the release of a mouse button pressed since the last frame, so that a click whose
// press and release both fall between two frames is still seen down by the next frame.

#include <array>
#include <cstddef>
#include <vector>

class TClickLatch {
public:
  static constexpr size_t kButtons = 3;

  struct TRelease {
    size_t Button;
    int X, Y;
  };

  void Pressed(size_t button);
  // False when the release must wait for the next frame; true when it goes through now.
  bool Released(size_t button, int x, int y);
  // A frame was drawn: the releases held back for it, in button order.
  std::vector<TRelease> FrameDrawn();

private:
  std::array<bool, kButtons> pressedSinceFrame_{};
  std::array<bool, kButtons> held_{};
  std::array<TRelease, kButtons> releases_{};
};
