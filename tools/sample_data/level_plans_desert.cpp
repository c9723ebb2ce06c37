// World 4, the desert: a canyon between high banks with cacti on them, then a stepped pyramid.

#include "tools/sample_data/level_plans.h"

// A wide start island; a bridge north into a canyon between two high banks, where cacti watch
// the path from above and a bay in the west bank gives room for a spawner, west at its end and
// over a bridge to the exit island.
void LayoutCanyon(TLayout& L) {
  Land(L, 56, 92, 76, 108);
  Land(L, 38, 40, 92, 86);
  Land(L, 34, 16, 58, 36);
  Terrace(L, 42, 58, 62, 66, 0);
  Terrace(L, 42, 74, 62, 78, 0);
  Terrace(L, 70, 44, 88, 78, 0);
  Terrace(L, 52, 42, 66, 47, 0);
  KerbCoasts(L);
  CutCorners(L, 34, 16, 58, 36);
  Decor(L, {{62, 98}, {70, 98}, {66, 104}}, kSpawner);
  PavePath(L, {{66, 100}, {66, 54}, {46, 54}, {46, 32}});

  Decor(L, {{46, 62}, {54, 62}, {48, 77}, {76, 52}, {84, 66}, {78, 76}, {40, 20}, {56, 22}}, kPalm);
  Decor(L, {{59, 106}, {74, 94}, {44, 42}, {88, 86}}, kGrass2);
  Decor(L, {{73, 105}, {60, 102}, {72, 101}}, kBarrel);
  Decor(L, {{59, 95}, {74, 96}}, kPalm);
  Decor(L, 40, 46, kBarrel);
  Thorns(L, 84, 84, 86, 85);

  Unit(L, 8, 61, 64);
  Unit(L, 9, 71, 62);
  Unit(L, 8, 56, 45);
  Unit(L, 2, 44, 42, 2);
  Bonus(L, 7, 60, 95);
  Bonus(L, 3, 68, 64);
  Bonus(L, 4, 56, 56);
  Bonus(L, 2, 40, 24);
}

// A start island in the south with a growth bonus by its spawners; the path turns east at once,
// crosses a bridge north and runs east to a stepped pyramid, up its three steps to a checkpoint on
// the top, between cacti standing back on the terraces' corners, down the far side and over a
// bridge to the exit island, where time bonuses lie beside the scales. A robot keeps to the far
// north-east, thorns to the north-west.
void LayoutPyramids(TLayout& L) {
  Land(L, 36, 88, 56, 106);
  Land(L, 24, 40, 86, 84);
  Land(L, 50, 14, 78, 34);
  Terrace(L, 50, 50, 78, 78, kNorth | kSouth | kWest | kEast);
  Terrace(L, 56, 56, 72, 72, kNorth | kSouth | kWest | kEast, 1);
  Terrace(L, 60, 60, 68, 68, kNorth | kSouth, 2);
  KerbCoasts(L);
  CutCorners(L, 50, 14, 78, 34);
  Decor(L, {{40, 95}, {40, 101}, {45, 102}}, kSpawner);
  PavePath(L, {{42, 98}, {46, 98}, {46, 82}, {64, 82}, {64, 26}});

  Decor(L, {{26, 42}, {30, 56}, {26, 72}, {84, 44}, {82, 70}, {38, 46}, {52, 16}, {76, 16}}, kPalm);
  Decor(L, {{40, 104}, {54, 90}, {32, 80}, {80, 80}, {58, 30}}, kGrass);
  Decor(L, 28, 82, kBarrel);
  Thorns(L, 28, 44, 30, 45);
  Thorns(L, 32, 48, 34, 52);

  Unit(L, 9, 76, 63);
  Unit(L, 8, 71, 66);
  Unit(L, 12, 82, 46);
  Unit(L, 9, 76, 52);
  Bonus(L, 1, 38, 98);
  Bonus(L, 2, 60, 81);
  Bonus(L, 5, 66, 64);
  Bonus(L, 4, 58, 80);
  Bonus(L, 4, 64, 64);
  Bonus(L, 2, 61, 30);
  Bonus(L, 2, 68, 29);
}
