#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "game/form.h"
#include "game/levels.h"
#include "game/record_ranges.h"
#include "platform/data_path.h"

namespace {


static_assert(kLevelBoardFileSize == sizeof(TLevelBlock));
static_assert(kUnitFileBodiesOffset == kUnitFileUnitsOffset + sizeof(TWorld::Units));
static_assert(kLevelUnitFileSize == kUnitFileBodiesOffset + sizeof(TWorld::Bodies));
static_assert(kLevelBonusFileSize == kBonusFileBonusesOffset + 128 * sizeof(TBonus));

// Copies bytes [from, to) of the file (as far as it reaches) to dest.
void CopyRange(const std::vector<uint8_t>& bytes, size_t from, size_t to, void* dest) {
  if (bytes.size() <= from) return;
  std::memcpy(dest, bytes.data() + from, std::min(bytes.size(), to) - from);
}

int32_t ReadCount(const std::vector<uint8_t>& bytes) {
  int32_t n = 0;
  CopyRange(bytes, 0, 4, &n);
  return n;
}

// Only the cell (x and z) of a stored position is used.
bool Finite(const TVec3& p) {
  return std::isfinite(p.x) && std::isfinite(p.z);
}
bool Finite(const TUnit& u) {
  return Finite(u.Pos);
}
// A bonus keeps its stored colour.
bool Finite(const TBonus& b) {
  return Finite(b.Pos) && std::isfinite(b.Color.r) && std::isfinite(b.Color.g) &&
         std::isfinite(b.Color.b) && std::isfinite(b.Color.a);
}

// Drops the records of slots 1..count that are not finite, keeping the order.
template <typename TRecord> int32_t DropNonFinite(TRecord* slots, int32_t count) {
  int32_t kept = 0;
  for (int32_t k = 1; k <= count; ++k)
    if (Finite(slots[k])) slots[++kept] = slots[k];
  return kept;
}

float FiniteOrZero(float v) {
  return std::isfinite(v) ? v : 0;
}

// The bodies stay where the file put them, and the rules go on from what they hold: their
// hurt flash and the segments' places, falls and sizes read as 0 where they are not finite.
void MakeBodiesFinite(TUnitBody (&bodies)[kUnitSlots]) {
  for (TUnitBody& body : bodies) {
    body.Invulnerability = FiniteOrZero(body.Invulnerability);
    for (TBodySegment& s : body.Segments) {
      s.Pos = {FiniteOrZero(s.Pos.x), FiniteOrZero(s.Pos.y), FiniteOrZero(s.Pos.z)};
      s.VelY = FiniteOrZero(s.VelY);
      s.Scale = FiniteOrZero(s.Scale);
    }
  }
}

TLevelParams StoredParams(const std::vector<uint8_t>& bytes) {
  TLevelParams p{};
  CopyRange(bytes, offsetof(TLevelBlock, Params), sizeof(TLevelBlock), &p);
  return p;
}

// 262468 as "262,468".
std::string WithThousands(size_t n) {
  std::string digits = std::to_string(n);
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

} // namespace

int32_t LevelTableEntry(int32_t n) {
  return n >= 1 && n <= 15 ? LevelTable[n] : 0;
}

int32_t StartLives(int32_t difficulty) {
  return 4 + LivesTable[std::clamp(difficulty, 0, 2)];
}

std::string LevelFilePath(const Tvform& f, int32_t n, const char* ext) {
  return ResolveDataPath(f.ExeDir, "gdata\\levels\\level" + std::to_string(n) + ext);
}

std::string BoardFileFault(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < kLevelBoardFileSize)
    return "is shorter than " + WithThousands(kLevelBoardFileSize) + " bytes";
  const TLevelParams p = StoredParams(bytes);
  if (p.WorldNumber < 1 || p.WorldNumber > kLastWorld)
    return "holds world " + std::to_string(p.WorldNumber) + ", not 1.." +
           std::to_string(kLastWorld);
  std::string field = NonFiniteParam(p);
  if (field.empty()) return {};
  field.erase(0, field.find('.') + 1); // "Params.Friction" reads "Friction"
  return "holds a " + field + " that is not a number";
}

std::string UnitFileFault(const std::vector<uint8_t>& bytes) {
  TUnit first{};
  CopyRange(bytes, kUnitFileUnitsOffset + sizeof(TUnit), kUnitFileUnitsOffset + 2 * sizeof(TUnit),
            &first);
  if (ReadCount(bytes) < 1) return "holds no units";
  if (first.Kind != 1) return "holds no player creature in slot 1";
  if (!Finite(first.Pos)) return "places the player creature at a point that is not a number";
  return {};
}

// The readers clear their part of the world first: what the previous level left there (its
// units, or bonuses standing on the cells of another board) would make a level depend on the way
// it was reached.
void ReadLevelBlock(TWorld& w, const std::vector<uint8_t>& bytes) {
  TLevelBlock& block = w.LevelBlock;
  std::memset(&block, 0, sizeof block);
  CopyRange(bytes, 0, sizeof block, &block);
  for (auto& column : block.Board)
    for (TBoardCell& c : column) {
      if (c.Piece < 0 || c.Piece > 26) c.Piece = 0;
      if (c.Decor < 0 || c.Decor > 9) c.Decor = 0;
    }
  TLevelParams& p = block.Params;
  p.StartX = std::clamp(p.StartX, 0, kBoardSize - 1);
  p.StartZ = std::clamp(p.StartZ, 0, kBoardSize - 1);
}

bool ReadUnitFile(TWorld& w, const std::vector<uint8_t>& bytes) {
  if (!UnitFileFault(bytes).empty()) return false;

  std::memset(w.Units, 0, sizeof w.Units);
  std::memset(w.Bodies, 0, sizeof w.Bodies);
  CopyRange(bytes, kUnitFileUnitsOffset, kUnitFileBodiesOffset, w.Units);
  CopyRange(bytes, kUnitFileBodiesOffset, kLevelUnitFileSize, w.Bodies);
  MakeBodiesFinite(w.Bodies);
  w.UnitCount = DropNonFinite(w.Units, std::min(ReadCount(bytes), kMaxUnits));
  return true;
}

void ReadBonusFile(TWorld& w, const std::vector<uint8_t>& bytes) {
  std::memset(w.Bonuses, 0, sizeof w.Bonuses);
  CopyRange(bytes, kBonusFileBonusesOffset, kLevelBonusFileSize, &w.Bonuses[1]);
  w.BonusCount = DropNonFinite(w.Bonuses, std::clamp(ReadCount(bytes), 0, kMaxBonuses));
}
