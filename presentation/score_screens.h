#pragma once
// The score screen after a game and the top-scores screen.

#include <cstdint>
#include <string>

struct TView;

void DrawScoreScreen(TView& v);
void DrawTopScores(TView& v);
void UpdateTopScores(TView& v);
// "st", "nd", "rd" or "th" for places 1..10; empty otherwise.
std::string PlaceSuffix(const TView& v, int32_t place);
