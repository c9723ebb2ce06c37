/*
 * Defines score screens that draw nothing and a suffix that is empty.
 */
#include "presentation/score_screens.h"
#include "presentation/view.h"

void DrawScoreScreen(TView&) {}
void DrawTopScores(TView&) {}
void UpdateTopScores(TView&) {}
std::string PlaceSuffix(const TView&, int32_t) {
  return {};
}
