// World 2, the beach: a lagoon on a sand spit, then dunes between two long bridges.

#include "tools/sample_data/level_plans.h"

// A round start island; a bridge north onto a sand spit with a lagoon, west along the spit past
// a disk and a sleeping bomb, and a bridge north to the exit island.
void LayoutLagoon(TLayout& L) {
  Land(L, 77, 89, 95, 107, Disc(86, 98, 9));
  Land(L, 58, 66, 96, 82);
  Hole(L, 70, 68, 80, 72);
  Land(L, 50, 40, 74, 60);
  KerbCoasts(L);
  Decor(L, {{84, 96}, {88, 96}, {86, 102}}, kSpawner);
  PavePath(L, {{86, 98}, {86, 76}, {62, 76}, {62, 56}});

  Decor(L, {{60, 80}, {66, 80}, {70, 80}, {74, 80}, {78, 80}, {94, 80}}, kPalm);
  Decor(L, 66, 70, kPalm);
  for (int x = 52; x <= 72; x += 5) Decor(L, x, 42, kPalm);
  Decor(L, {{81, 98}, {91, 100}, {82, 103}, {92, 95}}, kPalm);
  Decor(L, {{90, 102}, {84, 92}, {66, 73}, {82, 74}, {56, 50}}, kGrass2);
  Decor(L, 72, 58, kBarrel);

  Unit(L, 3, 74, 79, 2);
  Unit(L, 4, 91, 72);
  Unit(L, 7, 56, 46, 2);
  Bonus(L, 1, 82, 94);
  Bonus(L, 3, 90, 78);
  Bonus(L, 6, 66, 70);
  Bonus(L, 2, 70, 50);
  Bonus(L, 2, 70, 76);
}

// An L-shaped start island with an arm to the west; the path leaves the start westward, turns
// north over a long bridge onto the dunes and over a dune, runs west along its foot, a waking bomb
// and a big bomb asleep on a second dune off to the east, and over a bridge north to the exit
// island with a phone by the scales.
void LayoutDunes(TLayout& L) {
  Land(L, 20, 90, 44, 106);
  Land(L, 22, 84, 28, 90);
  Land(L, 16, 46, 62, 80);
  Land(L, 16, 22, 36, 42);
  Terrace(L, 30, 66, 44, 74, kNorth | kSouth);
  Terrace(L, 48, 50, 58, 60, kWest | kSouth);
  KerbCoasts(L);
  Decor(L, {{34, 95}, {40, 95}, {40, 101}}, kSpawner);
  PavePath(L, {{37, 98}, {31, 98}, {31, 58}, {24, 58}, {24, 36}});

  for (int z = 48; z <= 78; z += 5) Decor(L, 18, z, kPalm);
  Decor(L, 25, 86, kPalm);
  Decor(L, {{52, 54}, {56, 58}, {20, 24}, {34, 24}, {60, 78}}, kPalm);
  Decor(L, {{42, 102}, {24, 94}, {50, 70}, {28, 50}, {20, 38}}, kGrass2);
  Decor(L, 42, 93, kBarrel);
  Decor(L, 37, 104, kBarrel);
  Decor(L, {{28, 94}, {27, 101}}, kPalm);
  Thorns(L, 50, 64, 52, 66);

  Unit(L, 5, 54, 54);
  Unit(L, 4, 42, 62);
  Unit(L, 2, 31, 28, 2);
  Bonus(L, 3, 41, 96);
  Bonus(L, 1, 35, 100);
  Bonus(L, 2, 37, 101);
  Bonus(L, 2, 25, 99);
  Bonus(L, 4, 38, 61);
  Bonus(L, 2, 30, 40);
  Bonus(L, 2, 31, 78);
}
