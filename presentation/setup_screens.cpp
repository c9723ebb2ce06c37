/*
 * Defines the four setup-screen functions with empty bodies that do nothing.
 */
#include "presentation/setup_screens.h"
#include "presentation/view.h"

void DrawHeroSelect(TView&) {}
void DrawDifficultyMenu(TView&) {}
void DrawLevelSelect(TView&) {}
void UpdateHeroSelect(TView&) {}
