#pragma once
// One 25 ms playing step: the rules in their fixed order.

struct Tvform;

void UpdateGameStep(Tvform& f);
void UpdateParticleList(Tvform& f);
