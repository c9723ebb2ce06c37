#pragma once
// Unit destruction: kill scores, sounds, particle bursts, and the blasts of the explosive
// kinds with their chain reaction. Does nothing for the player unit.

#include <cstdint>

#include "game/world.h"

struct Tvform;

// The units one outermost DestroyUnit has destroyed. Their records leave the list only when
// the whole chain is done, so no record moves while a blast walks the list.
struct TDestroyedUnits {
  int32_t Slots[kUnitSlots];
  int32_t Count = 0;
};

// Destroys unit a and every unit its blast reaches; afterwards the list holds exactly the
// units that were not destroyed.
void DestroyUnit(Tvform& f, int a);
// The kill burst of unit a's kind (none for kinds without one, or when the player is far).
void BurstParticles(Tvform& f, int a);
// The blast of explosive unit a: hurts the player in reach and destroys the units in reach.
void BlastDamage(Tvform& f, int a, TDestroyedUnits& destroyed);
