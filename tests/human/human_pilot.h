#pragma once
// A pilot that plays a level as a person does. Its eyes take in each frame the game draws (only
// what the chase camera's picture shows), the frames reach its mind a reaction later, and every
// 150 ms the mind chooses what to hold on the arrows and Ctrl, which its hand presses. It is
// handed the world only to look at, and it answers only with keys.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "autopilot/pilot_run.h"
#include "human/eyes.h"
#include "human/hand.h"
#include "human/mind.h"
#include "human/pilot_profile.h"
#include "support/host.h"

// Changes what the eyes made of a frame before it sets off to the mind: how the honesty tests
// build pilots that see what a person cannot.
using TSightChange = std::function<void(const TWorld& shown, TPercept& seen)>;

class THumanPilot {
public:
  static constexpr int kHeld = TMind::kHeld;

  // seed: the pilot's own chance, for its eyes' error and its hand's slips; level: the level it
  // plays, as the level grid showed it.
  THumanPilot(uint32_t seed, int32_t level, const TPilotProfile& profile = kPractisedPlayer,
              TSightChange sightChange = {});

  // The keys to hold in the step of this frame (a new choice every kHeld frames).
  TKeys KeysFor(int frame);
  // The frame the game drew after the step of this frame.
  void Look(const TWorld& shown, int frame);

private:
  struct TUnderway {
    TPercept Seen;
    TKeys Pressed; // the keys the hand held in that frame's step
  };

  int reaction_;
  TEyes eyes_;
  THand hand_;
  TSightChange sightChange_;
  std::unique_ptr<TMind> mind_;
  std::deque<TUnderway> underway_; // frames seen, not yet taken in
  TKeys meant_, pressed_;
};

// Holds the keys on the host's key input: the arrows and Ctrl.
void PressKeys(THeadlessHost& host, const TKeys& keys);

// Plays the level the host has just started, pressing the pilot's keys through the host's key
// input, until the level is left or maxSteps have passed.
TPilotRun PlayAsHuman(THeadlessHost& host, THumanPilot& pilot, int maxSteps);
