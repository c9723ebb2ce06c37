// World 6, the void: platforms joined by narrow bridges, then a stairway of platforms, each a
// step higher than the one before.

#include "tools/sample_data/level_plans.h"

// An octagonal start platform; one-cell bridges zigzag north, west, north, east and north over
// four platforms, each with a guard.
void LayoutStepping(TLayout& L) {
  Land(L, 80, 86, 100, 104, Octagon(80, 86, 100, 104, 4));
  Land(L, 82, 62, 98, 80);
  Land(L, 56, 62, 74, 80);
  Land(L, 54, 40, 72, 54);
  Land(L, 76, 20, 94, 50);
  KerbCoasts(L);
  Decor(L, {{87, 92}, {93, 92}, {90, 99}}, kSpawner);
  PavePath(L, {{90, 95, 1}, {90, 72, 1}, {64, 72, 1}, {64, 48, 1}, {84, 48, 1}, {84, 32, 1}});

  Decor(L, {{84, 66}, {96, 76}, {58, 76}, {70, 64}, {68, 42}, {80, 24}, {92, 44}}, kFir2);
  Decor(L, {{84, 93}, {96, 100}, {62, 52}, {80, 40}}, kGrass);

  Unit(L, 6, 86, 75, 2);
  Unit(L, 3, 66, 68);
  Unit(L, 2, 60, 48, 2);
  Unit(L, 6, 88, 40);
  Bonus(L, 3, 84, 97);
  Bonus(L, 4, 66, 74);
  Bonus(L, 1, 62, 50);
  Bonus(L, 2, 88, 34);
}

// A start platform at the foot of a stairway, with a growth and two time bonuses: a terrace up on
// the first platform, a bridge east to a higher platform, a bridge north to the highest, where a
// robot waits off the way below its last terrace, and up that terrace to the exit.
void LayoutStairway(TLayout& L) {
  Land(L, 20, 90, 40, 108, Octagon(20, 90, 40, 108, 4));
  Land(L, 18, 60, 44, 84);
  Terrace(L, 22, 60, 43, 72, kSouth);
  Terrace(L, 50, 58, 90, 74, 0);
  Terrace(L, 66, 22, 94, 52, 0);
  Terrace(L, 70, 22, 90, 46, kSouth, 1);
  KerbCoasts(L);
  Decor(L, {{26, 99}, {34, 99}}, kSpawner);
  PavePath(L, {{30, 99}, {30, 66}, {80, 66}, {80, 36}});

  Decor(L, {{20, 62}, {40, 62}, {20, 82}, {54, 72}, {88, 60}, {68, 24}, {92, 50}, {72, 34}}, kFir2);
  Decor(L, {{24, 100}, {38, 80}, {64, 60}, {76, 48}}, kGrass2);
  Decor(L, {{25, 94}, {36, 95}}, kFir2);

  Unit(L, 6, 23, 78, 2);
  Unit(L, 12, 67, 44);
  Unit(L, 2, 73, 50, 2);
  Unit(L, 7, 72, 30, 2);
  Bonus(L, 1, 30, 96);
  Bonus(L, 2, 26, 103);
  Bonus(L, 2, 35, 103);
  Bonus(L, 2, 40, 66);
  Bonus(L, 5, 24, 64);
  Bonus(L, 4, 62, 66);
  Bonus(L, 3, 84, 62);
  Bonus(L, 2, 86, 42);
}
