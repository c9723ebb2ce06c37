/*
 * Gives every world-drawing pass an empty body, so calling one changes nothing in the view.
 */
#include "presentation/game_view.h"
#include "presentation/view.h"

void DrawGameView(TView&) {}
void DrawTiles(TView&) {}
void EnableWaterFog(TView&) {}
void DrawSeabed(TView&) {}
void DrawDecor(TView&) {}
void DrawScales(TView&) {}
void DrawTeleport(TView&) {}
void DrawBonuses(TView&) {}
