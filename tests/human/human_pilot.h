#pragma once
// A pilot that plays a level of a headless game as a person does. It sees the world as it is
// now (the board, the creature, the enemies, the balls and the shots) and knows the way only
// from the paved path. Every 150 ms it picks what to hold for the next 150 ms: the arrow keys,
// Ctrl for the tongue and Space for a jump. It weighs each choice by playing it on a copy of the
// world whose chance runs on numbers of its own, so it never sees the game's random future.

#include <cstdint>
#include <vector>

#include "autopilot/pilot_run.h"
#include "autopilot/route_field.h"
#include "human/way.h"
#include "support/host.h"

class THumanPilot {
public:
  explicit THumanPilot(THeadlessHost& game);

  // Plays the level the game has just started until it is left or maxSteps have passed.
  TPilotRun PlayLevel(int maxSteps);

private:
  struct TKeys {
    int Dx = 0, Dz = 0; // -1, 0, 1 along x and z
    bool Tongue = false;
    bool Jump = false;
  };

  void LookAround();
  void ChooseGoal();
  TKeys Decide();
  double Imagine(const TKeys& keys, uint32_t chance);
  void Press(THeadlessHost& host, const TKeys& keys);
  bool OnScales(const TVec3& p) const;
  bool LevelLeft() const;

  THeadlessHost& game_;
  THeadlessHost sim_;
  int32_t level_ = 0;
  TBoardGround board_;
  TWay way_;
  TCellCosts wayCosts_{};
  TRouteField alongTheWay_; // to the scales, keeping to the paving
  TRouteField toGoal_;
  TRouteField fromHead_;
  const TRouteField* goal_ = nullptr;
  bool goalIsScales_ = false;
  std::vector<TCell> spawnersSeen_;
  uint32_t thoughts_ = 0; // counts the pilot's look-aheads; the copies' chance comes from it
};
