#pragma once
// The autopilot: plays a level of a headless game through the keys alone. Every few steps it
// tries each way of holding the arrow keys (with and without the tongue) on a copy of the
// world in a second game, and keeps the keys whose outcome lies nearest its goal: the nearest
// ball while the body is short, then the scales, then the open teleport.

#include <cstdint>

#include "autopilot/pilot_run.h"
#include "autopilot/route_field.h"
#include "support/host.h"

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
  TBoardGround board_;
  TRouteField toGoal_;
  TRouteField fromHead_;
  int32_t level_ = 0;
  bool goalIsScales_ = false;
};
