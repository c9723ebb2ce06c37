#pragma once
// The unit pass and the player creature: tongue, eating and body.

struct Tvform;

void UpdateUnits(Tvform& f);
void ComputeSegmentScales(Tvform& f);
void RemoveFirstSegment(Tvform& f);
