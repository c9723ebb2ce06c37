/*
 * Serialises a level description into three fixed-size binary images and saves them side by side.
 * Each image starts zeroed, and records are copied over it at offsets shared with the game's own
 * definitions, so unused slots stay zero. Entries beyond a table's capacity are dropped, and the
 * stored counts reflect what was kept.
 */
#include "tools/writers/level_writer.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "game/levels.h"

namespace {

// Overwrites bytes in place and never grows the buffer, so at + sizeof value must lie within it.
template <typename T> void Put(std::vector<uint8_t>& out, size_t at, const T& value) {
  std::memcpy(out.data() + at, &value, sizeof value);
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

} // namespace

TLevelDescription::TLevelDescription() : Cells(kBoardSize * kBoardSize) {}

TUnit LevelUnit(int32_t kind, float x, float z, int32_t aiState) {
  // Value-initialising zeroes the fields that aren't set here, which keeps the written record
  // predictable.
  TUnit u{};
  u.Kind = kind;
  u.Pos = {x, 0, z};
  u.AiState = aiState;
  return u;
}

TBonus LevelBonus(int32_t kind, float x, float z, TColor4 color) {
  TBonus b{};
  b.Kind = kind;
  b.Pos = {x, 0, z};
  b.Color = color;
  return b;
}

std::vector<uint8_t> LevelBoardBytes(const TLevelDescription& level) {
  std::vector<uint8_t> out(kLevelBoardFileSize);
  std::memcpy(out.data(), level.Header.data(), level.Header.size());
  // A shorter Cells leaves the rest of the board zero; a longer one is cut.
  size_t cells = std::min<size_t>(level.Cells.size(), kBoardSize * kBoardSize);
  std::memcpy(out.data() + offsetof(TLevelBlock, Board), level.Cells.data(),
              cells * sizeof(TBoardCell));
  Put(out, offsetof(TLevelBlock, Params), level.Params);
  return out;
}

std::vector<uint8_t> LevelUnitBytes(const TLevelDescription& level) {
  std::vector<uint8_t> out(kLevelUnitFileSize);
  // One slot fewer than the table holds, because slot 0 is reserved: the first unit goes to slot
  // 1.
  size_t units = std::min<size_t>(level.Units.size(), kUnitSlots - 1);
  Put(out, 0, static_cast<int32_t>(units));
  for (size_t k = 0; k < units; ++k)
    Put(out, kUnitFileUnitsOffset + (k + 1) * sizeof(TUnit), level.Units[k]);
  // Bodies do use slot 0, so the full capacity applies and their index isn't shifted.
  size_t bodies = std::min<size_t>(level.Bodies.size(), kUnitSlots);
  for (size_t k = 0; k < bodies; ++k)
    Put(out, kUnitFileBodiesOffset + k * sizeof(TUnitBody), level.Bodies[k]);
  return out;
}

std::vector<uint8_t> LevelBonusBytes(const TLevelDescription& level) {
  std::vector<uint8_t> out(kLevelBonusFileSize);
  size_t bonuses = std::min<size_t>(level.Bonuses.size(), kBonusSlots - 1);
  Put(out, 0, static_cast<int32_t>(bonuses));
  for (size_t k = 0; k < bonuses; ++k)
    Put(out, kBonusFileBonusesOffset + k * sizeof(TBonus), level.Bonuses[k]);
  return out;
}

bool WriteLevelFiles(const std::string& folder, int32_t n, const TLevelDescription& level) {
  // No separator is inserted, so folder must end with one.
  std::string base = folder + "level" + std::to_string(n);
  bool ok = WriteBytes(base + ".vlv", LevelBoardBytes(level));
  // The write stands left of && so that it still happens after an earlier failure.
  ok = WriteBytes(base + ".vun", LevelUnitBytes(level)) && ok;
  return WriteBytes(base + ".vbn", LevelBonusBytes(level)) && ok;
}
