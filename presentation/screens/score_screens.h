#pragma once
// The score screen after a game and the top-scores screen.

#include <cstdint>
#include <string>

struct TView;
struct Tvform;

// The score screen's lines: "Score" with the score, and the place line.
std::string ScoreLineText(const Tvform& f);
std::string PlaceLineText(const Tvform& f);
// Row i (1..10) of the top scores: the name as drawn (cut with "..." where the row would run off
// the screen) and where the name and the score go, slide included.
struct TTopScoreRow {
  std::string Name;
  double NameX, ScoreX, Y;
};
TTopScoreRow TopScoreRow(const Tvform& f, int32_t i);

void DrawScoreScreen(TView& v);
void DrawTopScores(TView& v);
void UpdateTopScores(TView& v);
// "st", "nd", "rd" or "th" for places 1..10; empty otherwise.
std::string PlaceSuffix(const TView& v, int32_t place);
std::string PlaceSuffix(const Tvform& f, int32_t place);
