#pragma once
// The front end: logo splash, main menu, credits and ending, as one state machine.

#include <array>
#include <cstdint>

#include "presentation/menu.h"

struct TView;

// One 25 ms step of the current screen, with its fade.
void UpdateFrontEnd(TView& v);
// The current screen; menu clicks act inside it.
void DrawFrontEnd(TView& v);

void DrawLogoSplash(TView& v);
void DrawMainMenu(TView& v);
void DrawCreditsPage(TView& v);
void DrawEndingPicture(TView& v);
void DrawEndingScroll(TView& v);
void UpdateEndingPicture(TView& v);
void UpdateEndingScroll(TView& v);

// The main menu's buttons in their drawing order.
enum class TMainMenuButton { NewGame, Continue, TopScores, Credits, Exit };
struct TMainMenuButtonPlace {
  TMainMenuButton Button;
  TMenuRect Hit;
  TMenuRect Picture; // at slide 0
};
extern const std::array<TMainMenuButtonPlace, 5> kMainMenuButtons;

// Continue needs a best level of 2 or more or a quick save on disk.
bool ContinueEnabled(TView& v);
// The button's action, as a click runs it.
void PressMainMenuButton(TView& v, TMainMenuButton button);
// The credits page (1..7) a credits state shows.
int32_t CreditsPageOf(int32_t state);
