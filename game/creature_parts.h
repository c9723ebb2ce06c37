#pragma once
// The pieces of one creature step, in the order the step runs them.

struct Tvform;

// The whole step of the creature (unit 1); false when it ends the unit pass.
bool StepCreature(Tvform& f);

void StepTongue(Tvform& f);
// Chewing a caught ball, or probing with the tongue while it is out.
void EatOrProbe(Tvform& f);
void StepBody(Tvform& f);
// The three moves with step-up; then the boost kill (false: the pass ends) and the stomp.
bool MoveCreature(Tvform& f);
