#pragma once
// The in-game overlay and the in-game menu.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "presentation/screens/menu.h"

struct TView;
struct Tvform;

// One HUD text line: its place (percent of the display width) and its two colours.
struct THudLine {
  std::string Text;
  double X, Y;
  std::array<uint8_t, 3> ColourA, ColourB;
};

// The lives, seconds and charge lines, and "Pause" while the game is paused.
std::vector<THudLine> HudLines(const Tvform& f);

// The in-game menu's items: Continue, Save&Exit, End game (interface lines 1..3).
enum class TInGameItem { Continue = 1, SaveAndExit = 2, EndGame = 3 };
// The item's place for a line of n characters, and its hit rectangle on the virtual screen.
double InGameItemX(TInGameItem item, size_t n);
double InGameItemY(TInGameItem item);
TMenuRect InGameItemRect(TInGameItem item, size_t n);
// What a click on the item does, at once.
void RunInGameItem(TView& v, TInGameItem item);

void DrawHud(TView& v);
