#pragma once
// The world's fixed lists: append (ignored when full), remove (the last element fills the hole),
// spawning units and bonuses on cells, and rebuilding the lists after a level file was read.

#include "engine/values.h"
#include "game/world.h"

void AddBall(TWorld& w, int32_t kind, const TVec3& pos, const TVec3& vel, float life);
void AddBonusRecord(TWorld& w, const TBonus& bonus);
void AddUnitRecord(TWorld& w, const TUnit& unit);

// A ball being chewed follows its ball when the last ball moves into the hole; when the
// chewed ball itself goes, the chewing ends. Otherwise the creature would chew on whatever ball
// then lay in the old slot, or on a slot past the count.
void RemoveBall(TWorld& w, int32_t i);
void RemoveBonus(TWorld& w, int32_t i);
// Moves only the TUnit record: bodies and per-unit counters stay in their slots.
void RemoveUnit(TWorld& w, int32_t i);

void SpawnBonus(TWorld& w, int32_t kind, TCell cell);
// False only when refused by the spacing test: on a full list the append is ignored and the
// answer is still true.
bool SpawnUnit(TWorld& w, int32_t kind, TCell cell, int32_t data);

void RespawnUnits(TWorld& w);
void RespawnBonuses(TWorld& w);
void FindBallSpawners(TWorld& w);

constexpr int32_t kPlayerUnit = 1;
