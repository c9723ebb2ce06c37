#pragma once
// Hero selection with name entry, difficulty and level selection.

#include <cstdint>
#include <string>

#include "presentation/screens/menu.h"

struct TView;
struct Tvform;

// The screen's title picture.
constexpr TMenuRect kSetupTitleRect{200, 150, 600, 250};
// Hero selection: the arrows, the OK button and the name line's X.
constexpr TMenuRect kLeftArrowRect{120, 350, 170, 400};
constexpr TMenuRect kRightArrowRect{630, 350, 680, 400};
constexpr TMenuRect kStartGameRect{300, 520, 500, 570};
double NameLineX(const Tvform& f);
// The arrows step HeroWanted once the portraits agree; the step wraps 1..7.
void StepWantedHero(Tvform& f, int32_t step);
// OK: the shown hero and the name (the default when empty); then the difficulty screen.
void ConfirmHero(TView& v);

// Difficulty buttons: easy 0, normal 1, hard 2.
TMenuRect DifficultyRect(int32_t difficulty);
void ChooseDifficulty(TView& v, int32_t difficulty);

// Level selection: entry N (1..14) and the saved-game entry, slide included.
struct TTextEntry {
  double X, Y;
  TMenuRect Hit;
};
TTextEntry LevelEntry(const Tvform& f, int32_t n);
bool LevelEntryEnabled(const Tvform& f, int32_t n);
void ChooseLevel(TView& v, int32_t n);
TTextEntry SavedGameEntry(const Tvform& f);
bool SavedGameExists(const Tvform& f);
void LoadSavedGame(TView& v);

void DrawHeroSelect(TView& v);
void DrawDifficultyMenu(TView& v);
void DrawLevelSelect(TView& v);
void UpdateHeroSelect(TView& v);
