#pragma once
// A game on the sample data begun as a player begins it: a new game for the first level, the
// chosen-level start for the others.

#include <cstdint>

#include "game/form.h"
#include "game/levels.h"
#include "support/host.h"
#include "tools/gdata_support.h"

inline void BeginAsPlayer(THeadlessHost& host, int level, int32_t hero, int32_t difficulty) {
  UseSampleData(host);
  Tvform& f = host.Form();
  TWorld& w = host.World();
  w.Hero = hero;
  w.Difficulty = difficulty;
  if (level == 1) {
    StartNewGame(f);
  } else {
    f.Scores.BestLevel = 14;
    f.ChosenLevel = level;
    StartChosenLevel(f);
  }
}
