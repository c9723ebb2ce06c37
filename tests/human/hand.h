#pragma once
// The player's hand on the arrows and Ctrl: it holds what the mind chose, but now and then
// presses the arrows of a neighbouring direction, and may put Ctrl down a few steps late.

#include <cstdint>
#include <random>

#include "human/pilot_profile.h"
#include "human/self_model.h"

class THand {
public:
  THand(uint32_t seed, const TPilotProfile& profile);

  // The keys held in this step for the keys the mind holds; newChoice: the mind chose them now.
  TKeys Hold(const TKeys& meant, bool newChoice);

private:
  TKeys Slip(TKeys keys);

  std::mt19937 chance_;
  double slipChance_;
  int tongueLateMost_;
  TKeys arrows_;
  bool tongueMeant_ = false;
  int tongueWait_ = 0; // steps before Ctrl goes down
};
