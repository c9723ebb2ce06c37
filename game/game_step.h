#pragma once
// One 25 ms playing step: the rules in their fixed order.

struct Tvform;

void UpdateGameStep(Tvform& f);
void UpdateParticleList(Tvform& f);

// The level as a whole: day colour easing, the world-7 storm and finale, day and night
// lighting, and the level-14 arrivals.
void UpdateLevelSky(Tvform& f);
// Rain and snow around the creature.
void AddRainAndSnow(Tvform& f);

// The level-14 cells where kol bombs arrive, in the order they are tried.
constexpr int kArrivalCount = 10;
constexpr int kArrivalCells[kArrivalCount][2] = {{57, 30}, {60, 45}, {63, 31}, {66, 44}, {69, 29},
                                                 {72, 46}, {75, 30}, {78, 45}, {81, 30}, {84, 45}};
