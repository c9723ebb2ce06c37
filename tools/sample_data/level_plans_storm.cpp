// World 7, the storm: a long night walk lit by the path's lanterns, then the finale.

#include "tools/sample_data/level_plans.h"

// Five islands in the dark; the path winds west, north, west, north, east and north over bridges
// between them. Bombs wait on the second island's east shore, thorns lie outside its turn north,
// and a cactus and a robot stand back from the way; a time bonus lies on the long way west.
void LayoutNightWalk(TLayout& L) {
  Land(L, 80, 92, 100, 108);
  Land(L, 50, 76, 100, 88);
  Land(L, 50, 50, 70, 72);
  Land(L, 74, 48, 104, 66);
  Land(L, 70, 20, 104, 44);
  KerbCoasts(L);
  Decor(L, {{91, 97}, {96, 97}, {94, 104}}, kSpawner);
  PavePath(L, {{94, 100}, {86, 100}, {86, 82}, {60, 82}, {60, 60}, {88, 60}, {88, 36}});

  Decor(L,
        {{52, 86},
         {72, 86},
         {98, 78},
         {52, 52},
         {68, 68},
         {102, 62},
         {76, 50},
         {72, 22},
         {102, 24},
         {98, 40}},
        kFir);
  Decor(L, {{84, 106}, {78, 78}, {56, 66}, {96, 56}, {76, 40}}, kGrass);
  Decor(L, 96, 106, kBarrel);
  Thorns(L, 64, 86, 68, 87);
  Thorns(L, 94, 40, 97, 41);

  Unit(L, 4, 96, 79);
  Unit(L, 5, 96, 86);
  Unit(L, 8, 52, 68);
  Unit(L, 12, 78, 50);
  Unit(L, 4, 96, 62);
  Unit(L, 7, 80, 32, 2);
  Bonus(L, 1, 96, 104);
  Bonus(L, 3, 58, 78);
  Bonus(L, 2, 70, 82);
  Bonus(L, 4, 64, 62);
  Bonus(L, 2, 92, 40);
}

// The finale's ground lies a quarter higher (levels.cpp). A kerbed causeway leads east past a
// turret, whose lasers a screen along its far side stops; the path turns north in the open with
// the turret in view to its left, crossing its line of fire, and back west behind a screen, then
// north over a last narrow bridge into the arena. There the turrets stand 14 to 16 cells east of
// the scales, behind a screen that stops their lasers: within the range in which units move while
// the creature stands on the scales, beyond the range in which they wake against it. Enough of
// them fire at the boss during the finale to beat it; they keep a diagonal apart, as neighbouring
// cells are too close for two of them. Kol bombs arrive in the arena, away from the path.
void LayoutFinale(TLayout& L) {
  Land(L, 36, 96, 56, 114);
  Land(L, 38, 76, 56, 90);
  Land(L, 62, 60, 80, 86);
  Land(L, 48, 56, 67, 72);
  Land(L, 44, 20, 92, 52);
  KerbCoasts(L);
  Kerb(L, 56, 67, 70, 67, kLaserScreenRise);
  Kerb(L, 58, 21, 58, 51, kLaserScreenRise);
  Decor(L, {{43, 102}, {49, 102}, {46, 109}}, kSpawner);
  PavePath(L, {{46, 105}, {46, 80}, {72, 80}, {72, 62}, {50, 62, 1}, {50, 39}});
  Kerb(L, 57, 79, 61, 79, kLaserScreenRise);

  Decor(L,
        {{38, 98}, {54, 112}, {42, 78}, {78, 84}, {67, 70}, {46, 22}, {90, 22}, {90, 50}, {60, 50}},
        kFir);
  Decor(L, {{40, 110}, {74, 70}, {56, 58}, {80, 48}}, kGrass);

  Unit(L, 13, 69, 72);
  Unit(L, 2, 76, 72);
  for (int z = 33; z <= 43; z += 2) Unit(L, 13, 64, z);
  for (int z = 34; z <= 42; z += 2) Unit(L, 13, 65, z);
  Unit(L, 14, 72, 38);
  Bonus(L, 1, 40, 100);
  Bonus(L, 3, 50, 84);
  Bonus(L, 5, 78, 64);
  Bonus(L, 2, 56, 48);
}
