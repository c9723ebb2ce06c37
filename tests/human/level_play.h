#pragma once
// A sample level played from its start on Normal with the first hero by a human pilot, as the
// level tests play it: time for three countdowns, so that two lives may go to the clock.

#include <cstdint>

#include "autopilot/pilot_run.h"
#include "human/pilot_profile.h"

// A new game on Normal has five spare lives for fourteen levels: a level that takes more than
// two of them would end a learner's game within a few levels.
constexpr int kLivesALearnerLoses = 2;

struct TLevelPlay {
  bool Started = false; // the level began as a player begins it
  TPilotRun Run;
  bool Won = false; // finished, and on the last level the finale won
  // Won with no more lives lost than a learner can spare.
  bool Counts() const { return Won && Run.LivesLost <= kLivesALearnerLoses; }
};

TLevelPlay PlayLevel(int level, uint32_t seed, const TPilotProfile& profile);
