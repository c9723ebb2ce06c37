#pragma once
// The player's eyes: what one frame of the game shows, as a percept. Only what is drawn and in
// the chase camera's picture, not hidden behind the board, with positions a little off by an
// error of the eyes' own.

#include <cstdint>
#include <random>

#include "game/world.h"
#include "human/percept.h"

class TEyes {
public:
  // error: the spread of a seen position along each axis, in units.
  TEyes(uint32_t seed, float error) : noise_(seed), error_(error) {}

  TPercept Look(const TWorld& w, int frame);

private:
  TVec3 Blurred(const TVec3& p);

  std::mt19937 noise_;
  float error_;
};
