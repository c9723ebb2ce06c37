// World 5, the islands: hopping between islands over long bridges, then an atoll whose lagoon a
// longer bridge crosses.

#include "tools/sample_data/level_plans.h"

// A broad start island; bridges north, west and north again from island to island, a robot by
// the first turn, a disk on the long western bridge.
void LayoutArchipelago(TLayout& L) {
  Land(L, 86, 90, 106, 110, Octagon(86, 90, 106, 110, 6));
  Land(L, 84, 62, 106, 85);
  Land(L, 54, 58, 76, 82);
  Land(L, 56, 24, 80, 50);
  KerbCoasts(L);
  Decor(L, {{92, 100}, {100, 100}, {96, 104}}, kSpawner);
  PavePath(L, {{96, 100}, {96, 74}, {66, 74}, {66, 32}});

  for (int x = 86; x <= 104; x += 6) Decor(L, x, 64, kPalm);
  Decor(L, {{91, 96}, {102, 96}, {92, 105}}, kPalm);
  Decor(L, {{104, 80}, {56, 60}, {56, 76}, {72, 60}, {58, 26}, {78, 26}}, kPalm);
  Decor(L, {{101, 104}, {90, 82}, {58, 70}, {76, 44}}, kGrass);
  Decor(L, {{104, 84}, {62, 46}}, kGrass2);

  Unit(L, 12, 100, 70);
  Unit(L, 3, 80, 74, 2);
  Unit(L, 7, 60, 44, 2);
  Bonus(L, 3, 92, 96);
  Bonus(L, 2, 100, 78);
  Bonus(L, 4, 68, 70);
  Bonus(L, 6, 76, 36);
}

// A square atoll around a still lagoon: the path runs west along its southern side, past a growth
// and a time bonus by the start's spawners, north along its western side to a checkpoint and a
// second time bonus at the corner, and east over two bridges, by way of a round islet with a
// second checkpoint, to the exit's islet in the lagoon. A bomb sleeps in the far north-east corner
// and a patroller keeps to the north-west, away from the way.
void LayoutAtoll(TLayout& L) {
  Land(L, 26, 26, 104, 104);
  Hole(L, 42, 42, 88, 88);
  Land(L, 45, 55, 59, 69, Disc(52, 62, 7));
  Land(L, 64, 55, 80, 71, Disc(72, 63, 8));
  KerbCoasts(L);
  Decor(L, {{60, 93}, {64, 93}, {68, 93}}, kSpawner);
  PavePath(L, {{64, 96}, {34, 96}, {34, 62}, {69, 62}, {69, 60}});

  for (int k = 30; k <= 100; k += 7) {
    Decor(L, k, 28, kPalm);
    Decor(L, 28, k, kPalm);
  }
  for (int z = 32; z <= 100; z += 8) Decor(L, 100, z, kPalm);
  Decor(L, {{50, 100}, {80, 98}, {38, 80}, {90, 36}}, kGrass);
  Decor(L, {{44, 92}, {38, 44}, {96, 94}}, kGrass2);
  Decor(L, 76, 102, kBarrel);

  Unit(L, 7, 50, 94);
  Unit(L, 4, 96, 36);
  Unit(L, 2, 30, 36);
  Unit(L, 3, 52, 59, 2);
  Bonus(L, 1, 62, 95);
  Bonus(L, 2, 54, 95);
  Bonus(L, 5, 32, 86);
  Bonus(L, 4, 36, 64);
  Bonus(L, 2, 39, 60);
  Bonus(L, 4, 52, 62);
  Bonus(L, 2, 68, 66);
}
