#pragma once
// The creature (head, body, shadows) and every enemy kind.

struct TView;

void DrawUnits(TView& v);
void DrawHero(TView& v);
