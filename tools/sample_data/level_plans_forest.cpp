// World 1, the forest: a meadow walk, then a gap crossed on a bridge.

#include "tools/sample_data/level_plans.h"

// A kerbed yard at the south end of a meadow; the path runs north out of it, east past a wooded
// mound and north again to the exit. No bridge, two slow guards away from the path.
void LayoutMeadow(TLayout& L) {
  Land(L, 40, 96, 60, 112);
  Land(L, 44, 62, 76, 96);
  KerbCoasts(L);
  Kerb(L, 40, 96, 60, 96); // the yard's north rim
  Terrace(L, 55, 74, 61, 79, kWest | kSouth);
  Decor(L, {{44, 104}, {47, 101}, {53, 101}, {47, 107}, {53, 107}, {56, 104}}, kSpawner);
  PavePath(L, {{50, 104}, {50, 86}, {66, 86}, {66, 70}});

  for (int z = 64; z <= 94; z += 5) Decor(L, 46, z, kFir);
  for (int x = 48; x <= 74; x += 6) Decor(L, x, 64, kFir);
  Decor(L, 58, 76, kFir);
  Decor(L, {{43, 99}, {57, 99}, {56, 90}, {60, 72}, {72, 80}, {48, 70}}, kGrass);
  Decor(L, {{44, 109}, {58, 108}, {62, 92}}, kGrass2);
  Decor(L, 58, 110, kBarrel);

  Unit(L, 3, 72, 78);
  Unit(L, 2, 56, 66, 2);
  Bonus(L, 1, 50, 103);
  Bonus(L, 2, 46, 104);
  Bonus(L, 2, 51, 97);
  Bonus(L, 2, 58, 87);
  Bonus(L, 2, 66, 78);
  Bonus(L, 4, 52, 84);
}

// An octagonal start island; a bridge north over a gap to a rocky island, over a terrace and
// east past a phone that crosses the path, then a short bridge north to the exit island.
void LayoutGap(TLayout& L) {
  Land(L, 24, 88, 44, 108, Octagon(24, 88, 44, 108, 4));
  Land(L, 22, 58, 58, 80);
  Land(L, 42, 36, 62, 54);
  Terrace(L, 30, 64, 40, 72, kNorth | kSouth);
  KerbCoasts(L);
  Thorns(L, 24, 75, 26, 77);
  Decor(L, {{31, 93}, {31, 96}, {31, 99}}, kSpawner);
  PavePath(L, {{34, 95}, {34, 60}, {50, 60}, {50, 50}});

  for (int z = 60; z <= 72; z += 4) Decor(L, 24, z, kFir2);
  Decor(L, {{27, 60}, {30, 60}}, kFir2);
  for (int x = 44; x <= 60; x += 5) Decor(L, x, 38, kFir2);
  Decor(L, 39, 67, kFir2);
  Decor(L, {{40, 94}, {40, 98}, {38, 102}}, kFir2);
  Decor(L, {{29, 97}, {40, 99}, {46, 70}, {53, 76}, {28, 72}}, kGrass);
  Decor(L, {{38, 104}, {54, 64}, {46, 46}}, kGrass2);
  Decor(L, 56, 80, kBarrel);

  Unit(L, 2, 44, 59);
  Unit(L, 6, 28, 66, 2);
  Bonus(L, 1, 37, 91);
  Bonus(L, 5, 38, 66);
  Bonus(L, 4, 30, 61);
  Bonus(L, 2, 58, 40);
  Bonus(L, 2, 34, 77);
}
