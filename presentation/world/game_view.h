#pragma once
// The game view and the passes of the world drawing (shared with the editor view).

struct TView;

void DrawGameView(TView& v);
void DrawTiles(TView& v);
void EnableWaterFog(TView& v);
void DrawSeabed(TView& v);
void DrawDecor(TView& v);
void DrawScales(TView& v);
void DrawTeleport(TView& v);
void DrawBonuses(TView& v);
