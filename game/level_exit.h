#pragma once
// Bonuses, the exit scales, the teleport and the end of the final boss.

struct Tvform;

void CollectBonuses(Tvform& f);
void UpdateScales(Tvform& f);
void UpdateTeleport(Tvform& f);
void FinishFinalBoss(Tvform& f);
