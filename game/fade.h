#pragma once
// Fades and the game transitions carried at their end.

#include "engine/values.h"

struct Tvform;

void StartFade(Tvform& f, const TColor4& color, float speed);
void UpdateFade(Tvform& f);
