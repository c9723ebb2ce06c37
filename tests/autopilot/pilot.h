#pragma once
// The autopilot: plays a level of a headless game through the keys alone. Every few steps it
// tries each way of holding the arrow keys (with and without the tongue) on a copy of the
// world in a second game, and keeps the keys whose outcome lies nearest its goal: the nearest
// ball while the body is short, then the scales, then the open teleport.

#include <cstdint>

#include "autopilot/route_field.h"
#include "support/host.h"

struct TPilotRun {
  bool Finished = false; // the teleport took the creature in, or the finale was won
  int Steps = 0;         // steps from the level's start to the finish (or to the end of play)
  int32_t TimeLimit = 0; // the level's countdown at its start, in steps
  int LivesLost = 0;
  int TimeOuts = 0;     // deaths by the countdown
  int32_t Segments = 0; // the body's length when the scales were reached
};

class TPilot {
public:
  explicit TPilot(THeadlessHost& game);

  // Plays the level the game has just started until it is left or maxSteps have passed.
  TPilotRun PlayLevel(int maxSteps);

private:
  struct TKeys {
    int Dx = 0, Dz = 0; // -1, 0, 1 along x and z
    bool Tongue = false;
  };

  TVec3 ChooseGoal();
  TKeys Decide();
  double Rollout(const TKeys& keys);
  void Press(THeadlessHost& host, const TKeys& keys);
  bool LevelLeft() const;

  THeadlessHost& game_;
  THeadlessHost sim_;
  TRouteField toGoal_;
  TRouteField fromHead_;
  int32_t level_ = 0;
  bool goalIsScales_ = false;
};
