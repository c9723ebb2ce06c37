#pragma once
// The front end: logo splash, main menu, credits and ending, as one state machine.

struct TView;

void UpdateFrontEnd(TView& v);
void DrawFrontEnd(TView& v);
