#pragma once
// Unit destruction, kill scores and blasts. Does nothing for the player unit.

struct Tvform;

void DestroyUnit(Tvform& f, int a);
