#pragma once
// Small levels built in code and written under a headless host's program folder.

#include <string>

#include "game/damage.h"
#include "support/host.h"
#include "tools/writers/level_writer.h"

// A flat board of height 4 (one unit), the creature on cell (start, start) and one phone.
inline TLevelDescription FlatLevel(int32_t world = 1, int32_t start = 30) {
  TLevelDescription level;
  for (int x = 0; x < kBoardSize; ++x)
    for (int z = 0; z < kBoardSize; ++z) level.Cell(x, z) = {4, 0, 1, 0};
  TLevelParams& p = level.Params;
  p.DayColor = {0.8f, 0.7f, 0.6f, 1};
  p.WorldNumber = world;
  p.StartX = start;
  p.StartZ = start;
  p.Friction = 0.9f;
  p.Gravity = 1;
  level.Units = {LevelUnit(1, start + 0.5f, start + 0.5f), LevelUnit(2, 50.5f, 50.5f, 7)};
  level.Bonuses = {LevelBonus(4, 40.5f, 40.5f)};
  return level;
}

inline std::string LevelsFolder(THeadlessHost& host) {
  host.WriteFile("gdata/levels/.keep", {});
  return (host.Dir() / "gdata" / "levels").string() + "/";
}

inline void WriteLevel(THeadlessHost& host, int32_t n, const TLevelDescription& level) {
  WriteLevelFiles(LevelsFolder(host), n, level);
}

// Lives a respawn takes (one once respawning is in place).
inline int32_t RespawnCost() {
  THeadlessHost scratch;
  scratch.World().Bodies[1].Lives = 10;
  RespawnHero(scratch.Form());
  return 10 - scratch.World().Bodies[1].Lives;
}
