#pragma once
// The way to the exit, painted over the land as level_path.h describes it: the paved path with
// its bridges, parapets and markers, and the exit's scales and teleport at its end.

#include <vector>

#include "tools/sample_data/level_layout.h"

// A point of the path: the north-west cell of its cross-section there, and the width (1 or 2)
// of the straight leg that leaves it along x or z.
struct TWaypoint {
  int X, Z;
  int Width = 2;
};

// The path through the waypoints. The first is the start cell; the last names the cell before
// the scales, which lie just north of it. Land keeps its height under the paving (its slopes
// become paving ramps); over holes the path runs on bridge decks at the height of the land it
// left, with parapets beside them. Markers stand along every leg, a pair every `spacing` cells
// and one by each end of a bridge.
void PavePath(TLayout& L, const std::vector<TWaypoint>& waypoints, int spacing = 4);

// The scales on the path's last cell and the teleport north of them, both a quarter below the
// path, with a ramp up on the scales' east side. The land must reach two cells around them.
void PlaceExit(TLayout& L);
