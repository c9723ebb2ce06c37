#pragma once
// A pilot that plays a level as a person does. Its eyes take in each frame the game draws (only
// what the chase camera's picture shows), the frames reach its mind 200 ms later, and every
// 150 ms the mind chooses what to hold on the arrows and Ctrl. It is handed the world
// only to look at, and it answers only with keys.

#include <cstdint>
#include <deque>
#include <memory>

#include "autopilot/pilot_run.h"
#include "human/eyes.h"
#include "human/mind.h"
#include "support/host.h"

class THumanPilot {
public:
  static constexpr int kReaction = 8; // steps from a frame shown to the mind taking it in
  static constexpr int kHeld = TMind::kHeld;

  // seed: the pilot's own chance, for its eyes' error and its hand's slips; level: the level it
  // plays, as the level grid showed it.
  THumanPilot(uint32_t seed, int32_t level);

  // The keys to hold in the step of this frame (a new choice every kHeld frames).
  TKeys KeysFor(int frame);
  // The frame the game drew after the step of this frame.
  void Look(const TWorld& shown, int frame);

private:
  TEyes eyes_;
  std::unique_ptr<TMind> mind_;
  std::deque<TPercept> underway_; // frames seen, not yet taken in
  TKeys held_;
};

// Holds the keys on the host's key input: the arrows and Ctrl.
void PressKeys(THeadlessHost& host, const TKeys& keys);

// Plays the level the host has just started, pressing the pilot's keys through the host's key
// input, until the level is left or maxSteps have passed.
TPilotRun PlayAsHuman(THeadlessHost& host, THumanPilot& pilot, int maxSteps);
