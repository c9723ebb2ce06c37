/*
 * Defines the text rule as an empty body that draws nothing.
 */
#include "presentation/screen_text.h"
#include "presentation/view.h"

void DrawTextRule(TView&, double, double, double, double, double, std::string_view) {}
