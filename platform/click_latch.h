#pragma once
// Holds back the release of a mouse button pressed since the last frame that ran a fixed step, so
// that a click whose press and release both fall between two such frames is still seen down by
// the next step and by the frame drawn after it.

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
  // False when the release must wait for a frame that runs a step; true when it goes through now.
  bool Released(size_t button, int x, int y);
  // A frame was drawn, after at least one step when stepped: the releases held back for it, in
  // button order. A frame without a step lets none go.
  std::vector<TRelease> FrameDrawn(bool stepped);

private:
  std::array<bool, kButtons> pressedSinceStep_{};
  std::array<bool, kButtons> held_{};
  std::array<TRelease, kButtons> releases_{};
};
