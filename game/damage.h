#pragma once
// Damage, death and respawn of the player creature.

struct Tvform;

// The caller has already taken the segments the hit costs; at 0 or below the hit kills.
void HurtHero(Tvform& f);
// quiet is true only for the fall below -8.
void KillHero(Tvform& f, bool quiet);
void StartGameOver(Tvform& f);
void RespawnHero(Tvform& f);

// A hit: takes n body segments, hurts the creature and rescales the body. The count may drop
// below 0, and a creature that lies dead goes on being hit like a live one.
void TakeSegments(Tvform& f, int n);
