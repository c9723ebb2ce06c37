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
  PavePath(L, {{74, 97}, {74, 76}, {52, 76}, {52, 38}});

  Decor(L, {{71, 94}, {71, 100}, {77, 100}, {62, 74}, {58, 32}}, kSpawner);
  for (int x = 42; x <= 86; x += 6) Decor(L, x, 47, kFir);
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
// narrow bridges cross, and a last narrow bridge leads north to the exit island.
void LayoutRidge(TLayout& L) {
  Land(L, 78, 80, 98, 98, Octagon(78, 80, 98, 98, 3));
  Land(L, 85, 46, 92, 74);
  Land(L, 56, 46, 92, 53);
  Hole(L, 85, 64, 92, 67);
  Hole(L, 66, 46, 69, 53);
  Land(L, 52, 16, 76, 34);
  KerbCoasts(L);
  PavePath(L, {{88, 89}, {88, 69, 1}, {88, 62}, {88, 49}, {71, 49, 1}, {64, 49, 1}, {64, 30}});

  Decor(L, {{85, 86}, {91, 86}, {86, 56}, {58, 22}}, kSpawner);
  Decor(L,
        {{80, 86},
         {96, 88},
         {83, 90},
         {94, 92},
         {91, 72},
         {86, 60},
         {60, 47},
         {54, 18},
         {74, 18},
         {86, 47}},
        kFir2);
  Decor(L, {{94, 94}, {90, 58}, {76, 51}, {58, 26}}, kGrass);
  Decor(L, 82, 94, kBarrel);

  Unit(L, 6, 86, 70);
  Unit(L, 10, 62, 51);
  Unit(L, 4, 68, 32);
  Bonus(L, 10, 94, 90);
  Bonus(L, 9, 90, 56);
  Bonus(L, 4, 75, 51);
  Bonus(L, 2, 58, 28);
}
