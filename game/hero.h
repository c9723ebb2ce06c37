#pragma once
// The seven heroes, their start lengths, and the hero control.

#include <cstdint>

struct Tvform;

// Body segments at each respawn, by hero 1..7 (index 0 unused).
constexpr int32_t HeroStartLength[8] = {0, 7, 6, 9, 4, 5, 8, 3};

void UpdateHeroInput(Tvform& f);
void ControlHero(Tvform& f);
