#pragma once
// The score screen after a game and the top-scores screen.

#include <cstdint>
#include <string>

struct TView;
struct Tvform;

// The score screen's lines: "Score" with the score, and the place line.
std::string ScoreLineText(const Tvform& f);
std::string PlaceLineText(const Tvform& f);
// Where row i (1..10) of the top scores puts the name and the score, slide included.
struct TTopScoreRow {
  double NameX, ScoreX, Y;
};
TTopScoreRow TopScoreRow(const Tvform& f, int32_t i);

void DrawScoreScreen(TView& v);
void DrawTopScores(TView& v);
void UpdateTopScores(TView& v);
// "st", "nd", "rd" or "th" for places 1..10; empty otherwise.
std::string PlaceSuffix(const TView& v, int32_t place);
std::string PlaceSuffix(const Tvform& f, int32_t place);
