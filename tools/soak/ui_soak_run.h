#pragma once
// The whole-program soak: the real game in a window over a scratch copy of the data folder,
// driven from its main menu by random keys, pointer moves and clicks and ticked and drawn as the
// program does, through menus, set-up screens, games, the in-game menu, scores and the editor.
// In a game the world record is checked against the range rules at every step; a message box is
// a fault too. Memory faults are the sanitizers' to find.

#include <cstdint>
#include <ostream>

#include "tools/soak/soak_common.h"

struct TUiSoakReport {
  int64_t Frames = 0;
  int64_t Steps = 0;    // playing steps
  int64_t Games = 0;    // levels begun
  int64_t Restarts = 0; // the program quit by its Exit button and started again
  int64_t EditorVisits = 0;
  int64_t Faults = 0;
  bool Opened = false; // false: no scratch folder or no window
};

// Plays until the time is up or the first fault; writes one progress line a minute and, for a
// fault, its seed and the last inputs to log.
TUiSoakReport RunUiSoak(const TSoakOptions& options, std::ostream& log);
