#pragma once
// Enemy units: one step of enemy i (Behaviour 2..14).

struct Tvform;

void StepEnemy(Tvform& f, int i);
