#pragma once
// Writes a level's three files ("levelN.vlv", ".vun", ".vbn") byte-exactly from a description
// held in memory, for tests and the sample data.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/world.h"

struct TLevelDescription {
  TLevelDescription();

  std::array<uint8_t, 256> Header{};
  std::vector<TBoardCell> Cells; // 128 x 128, cell (x, z) at x * 128 + z
  TLevelParams Params{};
  std::vector<TUnit> Units;      // slots 1.. (at most 128); slot 0 is written zero
  std::vector<TUnitBody> Bodies; // slots 0.. (at most 129); the rest is written zero
  std::vector<TBonus> Bonuses;   // slots 1.. (at most 128)

  TBoardCell& Cell(int x, int z) { return Cells[static_cast<size_t>(x) * kBoardSize + z]; }
};

// A unit record as a level file stores it: only kind, cell position and data matter.
TUnit LevelUnit(int32_t kind, float x, float z, int32_t aiState = 0);
TBonus LevelBonus(int32_t kind, float x, float z, TColor4 color = {1, 1, 1, 1});

std::vector<uint8_t> LevelBoardBytes(const TLevelDescription& level);
std::vector<uint8_t> LevelUnitBytes(const TLevelDescription& level);
std::vector<uint8_t> LevelBonusBytes(const TLevelDescription& level);

// Writes folder + "level" + n + ".vlv" / ".vun" / ".vbn"; false when a file could not be written.
bool WriteLevelFiles(const std::string& folder, int32_t n, const TLevelDescription& level);
