#pragma once
// Fades and the game transitions carried at their end.

#include <cstdint>

#include "engine/values.h"

struct Tvform;

// Score weight at game over, by difficulty 0..2.
constexpr float ScoreFactor[3] = {0.1f, 0.3f, 1.0f};

// The colour's alpha is the start alpha; speed > 0 fades in, < 0 fades out.
void StartFade(Tvform& f, const TColor4& color, float speed);
// A short flash: started only while no fade-out runs, so it never replaces one.
void StartFlash(Tvform& f, const TColor4& color, float speed);
// One step of the fade; a completed fade-out carries out what is pending.
void UpdateFade(Tvform& f);
