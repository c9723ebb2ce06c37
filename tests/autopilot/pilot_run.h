#pragma once
// What a pilot's play of one level came to, counted step by step.

#include <cstdint>

#include "game/world.h"

struct TPilotRun {
  bool Finished = false; // the teleport took the creature in, or the finale was won
  int Steps = 0;         // steps from the level's start to the finish (or to the end of play)
  int32_t TimeLimit = 0; // the level's countdown at its start, in steps
  int LivesLost = 0;
  int TimeOuts = 0;     // deaths by the countdown
  int32_t Segments = 0; // the body's length when the scales were reached
  int BallsEaten = 0;
  int BallsInReach = 0; // times a ball came within the tongue's reach of the head at its height
};

// One line of figures for a level and seed, as the pilots' tests print them.
void PrintRun(int level, uint32_t seed, const TPilotRun& run);

class TRunTally {
public:
  explicit TRunTally(const TWorld& w); // at the level's start

  // Counts a step just played: timeLeft is the countdown before it, onScales tells whether the
  // creature stands on the scales after it.
  void Count(const TWorld& w, int32_t timeLeft, bool onScales);

  const TPilotRun& Run() const { return run_; }

private:
  TPilotRun run_;
  int32_t lives_ = 0;
  int32_t segments_ = 0;
  bool wasAlive_ = true;
  bool ballInReach_ = false;
};
