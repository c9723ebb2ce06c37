// World 3, the snow: a path over a two-tiered hill, then a long ridge with narrow bridges.

#include "tools/sample_data/level_plans.h"

// A square start island with a snowy bank; a bridge north, west along the foot of a hill and
// north over its two tiers past snowmen, down again and over a bridge to the exit island.
void LayoutHills(TLayout& L) {
  Land(L, 64, 88, 84, 106);
  Land(L, 40, 46, 88, 82);
  Land(L, 40, 22, 64, 42);
  Terrace(L, 44, 54, 64, 70, kNorth | kSouth | kWest | kEast);
  Terrace(L, 48, 58, 58, 64, kNorth | kSouth, 1);
  Terrace(L, 78, 90, 82, 93, kWest | kSouth);
  KerbCoasts(L);
  CutCorners(L, 64, 88, 84, 106);
  Decor(L, {{71, 94}, {71, 100}, {77, 100}}, kSpawner);
  PavePath(L, {{74, 97}, {74, 76}, {52, 76}, {52, 38}});

  Decor(L, {{42, 48}, {47, 48}}, kFir);
  for (int x = 58; x <= 86; x += 6) Decor(L, x, 48, kFir);
  for (int z = 50; z <= 80; z += 6) Decor(L, 86, z, kFir);
  Decor(L, {{42, 78}, {42, 60}, {46, 56}, {62, 66}, {80, 91}}, kFir);
  Decor(L, {{81, 90}, {67, 104}, {68, 50}, {44, 26}}, kGrass);
  Decor(L, 82, 104, kBarrel);
  Thorns(L, 66, 58, 68, 60);

  Unit(L, 10, 50, 67);
  Unit(L, 11, 55, 61);
  Unit(L, 10, 50, 55);
  Unit(L, 6, 78, 66, 2);
  Bonus(L, 8, 78, 95);
  Bonus(L, 1, 82, 78);
  Bonus(L, 4, 54, 62);
  Bonus(L, 5, 60, 28);
}

// A round-cornered start island; a ridge runs north and then west, broken twice by gaps that
// narrow bridges cross, widening west of the path where the spawners stand, and a last narrow
// bridge leads north to the exit island.
void LayoutRidge(TLayout& L) {
  Land(L, 78, 80, 98, 98, Octagon(78, 80, 98, 98, 3));
  Land(L, 78, 65, 93, 74);
  Land(L, 76, 42, 93, 59);
  Land(L, 54, 42, 76, 55);
  Hole(L, 66, 42, 69, 55);
  Land(L, 52, 14, 76, 36);
  KerbCoasts(L);
  Decor(L, {{85, 86}, {91, 86}}, kSpawner);
  PavePath(L, {{88, 89}, {88, 67, 1}, {88, 57}, {88, 49}, {72, 49, 1}, {62, 49, 1}, {62, 30}});

  Decor(L,
        {{80, 86},
         {96, 88},
         {83, 90},
         {94, 92},
         {80, 72},
         {78, 44},
         {84, 44},
         {56, 44},
         {54, 18},
         {74, 18}},
        kFir2);
  Decor(L, {{94, 94}, {90, 56}, {76, 51}, {58, 26}}, kGrass);
  Decor(L, 82, 94, kBarrel);

  Unit(L, 6, 86, 70);
  Unit(L, 10, 60, 51);
  Unit(L, 4, 68, 32);
  Bonus(L, 10, 94, 90);
  Bonus(L, 9, 90, 56);
  Bonus(L, 4, 75, 51);
  Bonus(L, 2, 58, 28);
}
