/*
 * Balls and sharks draw nothing here: both functions return at once.
 */
#include "presentation/balls_draw.h"
#include "presentation/view.h"

void DrawBalls(TView&) {}
void DrawSharks(TView&) {}
