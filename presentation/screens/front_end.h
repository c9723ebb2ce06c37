#pragma once
// The front end: logo splash, main menu, credits and ending, as one state machine.

#include <array>
#include <cstdint>

#include "presentation/screens/menu.h"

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
// Every hit rectangle but Continue's is narrower than its picture, and the pictures overlap.
inline constexpr std::array<TMainMenuButtonPlace, 5> kMainMenuButtons = {{
    {TMainMenuButton::NewGame, {15, 520, 189, 570}, {5, 520, 205, 570}},
    {TMainMenuButton::Continue, {194, 521, 394, 571}, {194, 521, 394, 571}},
    {TMainMenuButton::TopScores, {396, 521, 541, 571}, {368, 521, 568, 571}},
    {TMainMenuButton::Credits, {546, 523, 667, 573}, {509, 523, 709, 573}},
    {TMainMenuButton::Exit, {672, 520, 775, 570}, {625, 521, 825, 571}},
}};

// Continue needs a best level of 2 or more or a quick save on disk.
bool ContinueEnabled(TView& v);
// The button's action, as a click runs it.
void PressMainMenuButton(TView& v, TMainMenuButton button);
// The credits page (1..7) a credits state shows.
int32_t CreditsPageOf(int32_t state);
