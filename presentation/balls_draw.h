#pragma once
// Thrown balls and the sharks of water levels.

struct TView;

void DrawBalls(TView& v);
void DrawSharks(TView& v);
