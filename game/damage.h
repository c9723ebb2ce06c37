#pragma once
// Damage, death and respawn of the player creature.

struct Tvform;

// The caller has already taken the segments the hit costs; a count below 0 reads as 0.
// A dead creature is not hurt.
void HurtHero(Tvform& f);
// quiet is true only for the fall below -8.
void KillHero(Tvform& f, bool quiet);
void StartGameOver(Tvform& f);
void RespawnHero(Tvform& f);

// A hit on the live creature: takes n body segments (never below 0), hurts the creature and
// rescales the body. A dead creature is not hurt.
void TakeSegments(Tvform& f, int n);
