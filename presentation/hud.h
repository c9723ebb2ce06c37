#pragma once
// The in-game overlay and the in-game menu.

struct TView;

void DrawHud(TView& v);
