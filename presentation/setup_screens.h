#pragma once
// Hero selection with name entry, difficulty and level selection.

struct TView;

void DrawHeroSelect(TView& v);
void DrawDifficultyMenu(TView& v);
void DrawLevelSelect(TView& v);
void UpdateHeroSelect(TView& v);
