#pragma once
// The units filed by board position while a unit pass runs, so that the nearness query looks
// only at the units around the point instead of the whole list. It gives the same answer as
// FindUnitNearOffset: the lowest slot that passes the same Distance test.
//
// Each unit is marked in every column and every row of the board its reach overlaps, one bit
// per slot; a query takes the units of its point's column and row and tests them from the
// lowest slot up, so the first that passes is the answer.
//
// The grid is exact as long as every unit but the one being stepped stays where it was filed:
// the pass refiles each unit after its step, and a changed unit count (a removal moves the last
// record into the hole) files every unit again. A new pass keeps the last pass's grid and
// refiles the units whose x, z or radius differ from the bits they were filed by. Flags and
// radii are read from the world at each query, so a unit that dies or wakes is seen at once.

#include <cstdint>

#include "game/world.h"

struct Tvform;

struct TUnitGrid {
  static constexpr int kLines = kBoardSize;     // 1 unit wide; beyond the board the edge lines
  static constexpr double kMaxReach = 8;        // wider units are tested on every query
  static constexpr int kSlots = kUnitSlots - 1; // slots 1..128, bit (slot - 1)
  static constexpr int kWords = (kSlots + 63) / 64;

  struct TSlotMask {
    uint64_t Words[kWords];
  };
  // Where a slot is filed: the lines its reach covers, or on the wide mask, or nowhere (never
  // near anything).
  enum class TPlace : uint8_t { None, Lines, Wide };
  struct TFiling {
    TPlace Place;
    uint8_t X0, X1, Z0, Z1;
    uint32_t FromX, FromZ, FromRadius; // the bits of the unit's x, z and radius it was filed by
  };

  bool Live = false;
  bool Built = false; // the masks hold the filings of slots 1..Count
  int32_t Count = 0;  // the slots filed: 1..Count
  TSlotMask Columns[kLines];
  TSlotMask Rows[kLines];
  TSlotMask Wide;
  TSlotMask Unplaced; // filed nowhere: near no point by Distance < 2 Radius
  TFiling Filing[kUnitSlots];
};

// Files every unit of the world and makes the grid live.
void BuildUnitGrid(TUnitGrid& grid, const TWorld& w);
// The same, refiling only the units that stand elsewhere than they were filed when the grid
// holds the same count of units.
void RenewUnitGrid(TUnitGrid& grid, const TWorld& w);
// Files slot i again where the unit now stands.
void RefileUnit(TUnitGrid& grid, const TWorld& w, int32_t i);

// FindUnitNearOffset and UnitNearOffset of the world, through the grid while it is live.
int32_t FindUnitNearOffset(Tvform& f, int32_t a, const TVec3& offset);
bool UnitNearOffset(Tvform& f, int32_t a, const TVec3& offset);

// The slots 1..min(UnitCount, 127) whose units may lie within 2 Radius of q along x and z,
// with every unit the grid has no place for; false when the grid cannot tell (not live, the
// unit count changed, or q off the finite range).
bool UnitsAround(const Tvform& f, const TVec3& q, TUnitGrid::TSlotMask& slots);

// Keeps the form's grid live for one unit pass.
class TUnitPassGrid {
public:
  explicit TUnitPassGrid(Tvform& f);
  ~TUnitPassGrid();
  TUnitPassGrid(const TUnitPassGrid&) = delete;
  TUnitPassGrid& operator=(const TUnitPassGrid&) = delete;
  // After unit i's step.
  void Stepped(int32_t i);

private:
  Tvform& f_;
};
