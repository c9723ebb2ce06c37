#pragma once
// The text rule: two-layer bitmap text at a position in percent of the display width, with a
// vertical offset d, a glyph size s and a spacing p (all in percent of the width).

#include <string_view>

struct TView;

void DrawTextRule(TView& v, double x, double y, double d, double s, double p,
                  std::string_view text);
