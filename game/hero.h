#pragma once
// The seven heroes, their start lengths, and the hero control.

#include <cstdint>

struct Tvform;

// Body segments at each respawn, by hero 1..7 (index 0 unused).
constexpr int32_t HeroStartLength[8] = {0, 7, 6, 9, 4, 5, 8, 3};

constexpr int32_t kFullCharge = 200;

// Polls the keyboard and joystick, then steers the hero unless it is inside the teleport.
void UpdateHeroInput(Tvform& f);
void ControlHero(Tvform& f);

// The chosen hero's special ability (the charge has been spent).
void FireAbility(Tvform& f);
// One step of a running hover: hero 3's fire trail, hero 5's shielded slow fall.
void HoverStep(Tvform& f);
// One step's sparkles of a running boost.
void AddBoostSparkles(Tvform& f);
