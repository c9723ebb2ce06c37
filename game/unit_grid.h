#pragma once
// The units filed by board position while a unit pass runs, so that the nearness query looks
// only at the units around the point instead of the whole list. It gives the same answer as
// FindUnitNearOffset: the lowest slot that passes the same Distance test.
//
// The grid is exact as long as every unit but the one being stepped stays where it was filed:
// the pass refiles each unit after its step, and a changed unit count (a removal moves the last
// record into the hole) files every unit again. Flags and radii are read from the world at each
// query, so a unit that dies or wakes is seen at once.

#include <cstdint>

#include "game/world.h"

struct Tvform;

struct TUnitGrid {
  static constexpr int kCells = 64;        // per axis, 2 units wide: the board and its edges
  static constexpr double kCellSize = 2.0; // also the widest reach a filed unit may have
  static constexpr int16_t kNone = -1;

  bool Live = false;
  int32_t Count = 0; // the slots filed: 1..Count
  double Reach = 0;  // no filed unit is near a point farther than this along x or z
  int16_t Head[kCells * kCells];
  int16_t Next[kUnitSlots];
  int16_t CellOf[kUnitSlots]; // kNone: not filed (never near) or on the wide list
  int16_t Wide[kUnitSlots];   // units too big for the grid, tested on every query
  int32_t WideCount = 0;
};

// Files every unit of the world and makes the grid live.
void BuildUnitGrid(TUnitGrid& grid, const TWorld& w);
// Files slot i again where the unit now stands.
void RefileUnit(TUnitGrid& grid, const TWorld& w, int32_t i);

// FindUnitNearOffset and UnitNearOffset of the world, through the grid while it is live.
int32_t FindUnitNearOffset(Tvform& f, int32_t a, const TVec3& offset);
bool UnitNearOffset(Tvform& f, int32_t a, const TVec3& offset);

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
