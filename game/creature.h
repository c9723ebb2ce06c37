#pragma once
// The unit pass and the player creature: tongue, eating and body.

#include <cstdint>

struct Tvform;

// One pass over the unit list: the creature first, then the enemies near enough to run.
void UpdateUnits(Tvform& f);
// Segment k of n gets the scale 1.1 + (0.5 - 1.1) k / n.
void ComputeSegmentScales(Tvform& f);
// Drops the first body segment; the caller ensures there is one.
void RemoveFirstSegment(Tvform& f);

// The heading of a moving creature: (cos h, -sin h) along (vx, vz), with a small random
// jitter that keeps the direction off the axes.
float HeadingFromVelocity(float vx, float vz);
