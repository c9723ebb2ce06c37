#pragma once
// Bonuses, the exit scales, the teleport and the end of the final boss.

#include <cstdint>

struct Tvform;

// The needle rises three a step per segment; the scales open when it reaches kNeedleOpen, so
// a tail of kSegmentsToOpen segments opens them.
constexpr int32_t kNeedleOpen = 36;
constexpr int32_t kSegmentsToOpen = kNeedleOpen / 3;
// The teleport's cell stays raised (closed) until its counter reaches this.
constexpr int32_t kTeleportPassable = 30;

void CollectBonuses(Tvform& f);
void UpdateScales(Tvform& f);
void UpdateTeleport(Tvform& f);
void FinishFinalBoss(Tvform& f);
