#include "game/creature.h"
#include "game/form.h"

void UpdateUnits(Tvform&) {}

void ComputeSegmentScales(Tvform&) {}

void RemoveFirstSegment(Tvform&) {}
