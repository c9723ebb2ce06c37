/*
 * Feeds the board, unit and bonus readers bytes made by the matching writers and compares the
 * world they fill with the description it came from. Most tests build a TLevelDescription, turn it
 * into bytes, cut or patch them where needed, and read them into a headless host's world. The
 * description's unit and bonus lists start at 0 but their world slots start at 1, so list entry k
 * - 1 belongs in slot k. Damaged input is either repaired, such as a start cell off the board, or
 * refused whole.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "game/levels.h"
#include "level_fixture.h"
#include "support/named_case.h"

namespace {

// A mask of 0x3F keeps every float of the record finite.
template <typename T> void Fill(T& record, uint8_t seed, uint8_t mask = 0xFF) {
  // Works on the raw bytes, whatever members the record has. Neighbouring bytes differ by 7, so a
  // record read from a slightly wrong offset does not match.
  auto* bytes = reinterpret_cast<uint8_t*>(&record);
  for (size_t i = 0; i < sizeof record; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7) & mask;
}

// Compares bytes because Fill can leave NaN patterns in float members, and a NaN is not equal to
// itself under ==.
template <typename T> bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// A level whose every record carries its own byte pattern.
TLevelDescription PatternLevel() {
  TLevelDescription level;
  for (size_t i = 0; i < level.Header.size(); ++i) level.Header[i] = static_cast<uint8_t>(i);
  // The height x * 1000 + z differs for every cell. The reader turns a decor above 9 or a piece
  // above 26 into 0, so % 10 and % 27 keep the pattern within what survives a round trip.
  for (int x = 0; x < kBoardSize; ++x)
    for (int z = 0; z < kBoardSize; ++z) level.Cell(x, z) = {x * 1000 + z, (x + z) % 10, z % 27, x};
  level.Params.DayColor = {0.1f, 0.2f, 0.3f, 0.4f};
  level.Params.WorldNumber = 5;
  level.Params.StartX = 12;
  level.Params.StartZ = 99;
  level.Params.Friction = 0.98f;
  for (int k = 1; k <= 5; ++k) {
    TUnit u;
    Fill(u, static_cast<uint8_t>(k * 31));
    // The first unit must be of kind 1, or the reader refuses the whole file; the others get kinds
    // 3 to 6.
    u.Kind = k == 1 ? 1 : k + 1;
    // Set after Fill, whose unmasked pattern may not be finite: a unit with such a position would
    // be dropped and the later ones would move down a slot.
    u.Pos = {k * 10.5f, 1, k * 3.5f};
    level.Units.push_back(u);
  }
  level.Bodies.resize(kUnitSlots);
  for (int k = 0; k < kUnitSlots; ++k)
    Fill(level.Bodies[k], static_cast<uint8_t>(k * 13 + 1), 0x3F);
  for (int j = 0; j < 4; ++j) {
    TBonus b;
    Fill(b, static_cast<uint8_t>(j * 17 + 3));
    b.Pos = {j + 20.5f, 0, j + 30.5f};
    level.Bonuses.push_back(b);
  }
  return level;
}

} // namespace

// The board is 256 header bytes, 128 * 128 cells of 16 bytes and 68 bytes of parameters: 256 +
// 262144 + 68 = 262468.
TEST(LevelFiles, WriterProducesTheStoredSizes) {
  TLevelDescription level = PatternLevel();
  EXPECT_EQ(LevelBoardBytes(level).size(), 262468u);
  EXPECT_EQ(LevelUnitBytes(level).size(), 145000u);
  EXPECT_EQ(LevelBonusBytes(level).size(), 6148u);
}

TEST(LevelFiles, RoundTripMapsEveryRecordToItsSlot) {
  TLevelDescription level = PatternLevel();
  THeadlessHost host;
  TWorld& w = host.World();
  ReadLevelBlock(w, LevelBoardBytes(level));
  ASSERT_TRUE(ReadUnitFile(w, LevelUnitBytes(level)));
  ReadBonusFile(w, LevelBonusBytes(level));

  EXPECT_EQ(std::memcmp(w.LevelBlock.Header, level.Header.data(), 256), 0);
  for (int x = 0; x < kBoardSize; ++x)
    for (int z = 0; z < kBoardSize; ++z) ASSERT_TRUE(SameBytes(w.Cell(x, z), level.Cell(x, z)));
  EXPECT_TRUE(SameBytes(w.Params(), level.Params));

  EXPECT_EQ(w.UnitCount, 5);
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(SameBytes(w.Units[k], level.Units[k - 1])) << k;
  for (int k = 0; k < kUnitSlots; ++k) ASSERT_TRUE(SameBytes(w.Bodies[k], level.Bodies[k])) << k;

  EXPECT_EQ(w.BonusCount, 4);
  for (int j = 0; j < 4; ++j) EXPECT_TRUE(SameBytes(w.Bonuses[j + 1], level.Bonuses[j])) << j;
}

TEST(LevelFiles, ShortFilesLeaveZerosNotThePreviousLevel) {
  TLevelDescription level = PatternLevel();
  THeadlessHost host;
  TWorld& w = host.World();
  // With every byte non-zero beforehand, a zero found below must have been written by a reader.
  std::memset(&w, 0xAB, sizeof w);

  std::vector<uint8_t> board = LevelBoardBytes(level);
  board.resize(256 + 2048 + 8); // header, column x = 0, half of cell (1, 0)
  ReadLevelBlock(w, board);
  EXPECT_TRUE(SameBytes(w.Cell(0, 127), level.Cell(0, 127)));
  // The 8 bytes kept of this cell include its height, 1 * 1000 + 0 = 1000, while Piece lies in the
  // half that was cut off.
  EXPECT_EQ(w.Cell(1, 0).Height, level.Cell(1, 0).Height);
  EXPECT_EQ(w.Cell(1, 0).Piece, 0);
  EXPECT_EQ(w.Cell(127, 127).Height, 0);
  EXPECT_EQ(w.Params().WorldNumber, 0);

  std::vector<uint8_t> units = LevelUnitBytes(level);
  units.resize(4 + 3 * sizeof(TUnit)); // slots 0..2 only
  ASSERT_TRUE(ReadUnitFile(w, units));
  // The count is read from the first 4 bytes, so it stays 5 although the records after slot 2 are
  // gone.
  EXPECT_EQ(w.UnitCount, 5);
  EXPECT_TRUE(SameBytes(w.Units[2], level.Units[1]));
  EXPECT_EQ(w.Units[3].Kind, 0);
  EXPECT_EQ(w.Bodies[1].Lives, 0);

  std::vector<uint8_t> bonuses = LevelBonusBytes(level);
  bonuses.resize(4 + sizeof(TBonus)); // the count and slot 1
  ReadBonusFile(w, bonuses);
  EXPECT_EQ(w.BonusCount, 4);
  EXPECT_TRUE(SameBytes(w.Bonuses[1], level.Bonuses[0]));
  EXPECT_EQ(w.Bonuses[2].Kind, 0);
  EXPECT_EQ(w.Bonuses[2].Pos.x, 0);
}

struct CellCase {
  int32_t piece, decor, wantPiece, wantDecor;
};

void PrintTo(const CellCase& c, std::ostream* os) {
  *os << "piece " << c.piece << ", decor " << c.decor;
}

class LevelCellRange : public ::testing::TestWithParam<CellCase> {};

TEST_P(LevelCellRange, OutOfRangeKindsReadAsNothing) {
  const CellCase& c = GetParam();
  TLevelDescription level;
  level.Cell(5, 6) = {8, c.decor, c.piece, 0};
  THeadlessHost host;
  ReadLevelBlock(host.World(), LevelBoardBytes(level));
  EXPECT_EQ(host.World().Cell(5, 6).Piece, c.wantPiece);
  EXPECT_EQ(host.World().Cell(5, 6).Decor, c.wantDecor);
  EXPECT_EQ(host.World().Cell(5, 6).Height, 8);
}

// 26 and 9 are the highest values kept, 27 and 10 the first that become 0; negative and huge
// values become 0 as well.
INSTANTIATE_TEST_SUITE_P(Kinds, LevelCellRange,
                         ::testing::Values(CellCase{26, 9, 26, 9}, CellCase{27, 10, 0, 0},
                                           CellCase{-1, -3, 0, 0}, CellCase{21, 4, 21, 4},
                                           CellCase{1 << 30, 1 << 30, 0, 0}));

TEST(LevelFiles, StartCellIsClampedToTheBoard) {
  TLevelDescription level;
  level.Params.StartX = -5;
  level.Params.StartZ = 300;
  THeadlessHost host;
  ReadLevelBlock(host.World(), LevelBoardBytes(level));
  EXPECT_EQ(host.World().Params().StartX, 0);
  EXPECT_EQ(host.World().Params().StartZ, 127);
}

// Dropped records leave no gap: the units of kinds 2 and 4 go, so kind 3 moves from slot 3 to slot
// 2, and the bonus of kind 7 moves from slot 2 to slot 1.
TEST(LevelFiles, NonFinitePositionsAreDropped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  TLevelDescription level = FlatLevel();
  level.Units = {LevelUnit(1, 30.5f, 30.5f), LevelUnit(2, nan, 5), LevelUnit(3, 40.5f, 40.5f),
                 LevelUnit(4, 5, -inf)};
  level.Bonuses = {LevelBonus(1, inf, 3), LevelBonus(7, 20.5f, 21.5f)};
  THeadlessHost host;
  TWorld& w = host.World();
  ASSERT_TRUE(ReadUnitFile(w, LevelUnitBytes(level)));
  ReadBonusFile(w, LevelBonusBytes(level));
  ASSERT_EQ(w.UnitCount, 2);
  EXPECT_EQ(w.Units[2].Kind, 3);
  ASSERT_EQ(w.BonusCount, 1);
  EXPECT_EQ(w.Bonuses[1].Kind, 7);
}

TEST(LevelFiles, CountsAreClampedToTheListCapacities) {
  TLevelDescription level = FlatLevel();
  // The positions are all finite, so no record is dropped and the result shows the clamp alone.
  level.Units.assign(128, LevelUnit(2, 60.5f, 60.5f));
  level.Units[0] = LevelUnit(1, 30.5f, 30.5f);
  level.Bonuses.assign(128, LevelBonus(2, 60.5f, 60.5f));
  std::vector<uint8_t> units = LevelUnitBytes(level);
  std::vector<uint8_t> bonuses = LevelBonusBytes(level);
  const int32_t huge = 1000000;
  std::memcpy(units.data(), &huge, 4);
  std::memcpy(bonuses.data(), &huge, 4);
  THeadlessHost host;
  ASSERT_TRUE(ReadUnitFile(host.World(), units));
  ReadBonusFile(host.World(), bonuses);
  EXPECT_EQ(host.World().UnitCount, 127);
  EXPECT_EQ(host.World().BonusCount, 127);
}

using named_case::PrintTo;

struct FirstSlotCase {
  const char* name;
  int32_t count, kind;
  float x;
};

class LevelUnitFileFirstSlot : public ::testing::TestWithParam<FirstSlotCase> {};

TEST_P(LevelUnitFileFirstSlot, WithoutTheCreatureTheFileIsRefusedUntouched) {
  const FirstSlotCase& c = GetParam();
  TLevelDescription level = FlatLevel();
  level.Units[0] = LevelUnit(c.kind, c.x, 30.5f);
  std::vector<uint8_t> units = LevelUnitBytes(level);
  // The count is patched separately from the records, so Empty and Negative are refused although
  // slot 1 holds a good creature.
  std::memcpy(units.data(), &c.count, 4);
  THeadlessHost host;
  TWorld& w = host.World();
  // These marks catch a reader that clears or fills the world before it has checked slot 1.
  w.UnitCount = 3;
  w.Units[2].Kind = 9;
  w.Bodies[1].Lives = 4;
  EXPECT_FALSE(ReadUnitFile(w, units));
  EXPECT_EQ(w.UnitCount, 3);
  EXPECT_EQ(w.Units[2].Kind, 9);
  EXPECT_EQ(w.Bodies[1].Lives, 4);
}

// The NaN case has a good count and kind 1, but a unit at such a position does not count as the
// creature.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelUnitFileFirstSlot,
    ::testing::Values(FirstSlotCase{"Phone", 2, 2, 30.5f}, FirstSlotCase{"Empty", 0, 1, 30.5f},
                      FirstSlotCase{"Negative", -4, 1, 30.5f},
                      FirstSlotCase{"NaN", 2, 1, std::numeric_limits<float>::quiet_NaN()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFiles, EmptyUnitFileIsRefused) {
  THeadlessHost host;
  EXPECT_FALSE(ReadUnitFile(host.World(), {}));
}

// Numbers on either side of 1..14 must give 0, since callers may ask for a level that does not
// exist.
TEST(LevelTables, EntriesAndLives) {
  for (int n = 1; n <= 14; ++n) EXPECT_EQ(LevelTableEntry(n), 1) << n;
  for (int n : {-1, 0, 15, 16, 1000}) EXPECT_EQ(LevelTableEntry(n), 0) << n;
  EXPECT_EQ(StartLives(0), 8);
  EXPECT_EQ(StartLives(1), 6);
  EXPECT_EQ(StartLives(2), 4);
}
