#pragma once
// Damage, death and respawn of the player creature.

struct Tvform;

// The caller has already taken the segments the hit costs.
void HurtHero(Tvform& f);
// quiet is true only for the fall below -8.
void KillHero(Tvform& f, bool quiet);
void StartGameOver(Tvform& f);
void RespawnHero(Tvform& f);
