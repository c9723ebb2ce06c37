#pragma once
// The menu click rule shared by every front-end menu and the in-game menu, and the pointer.

#include <cstdint>
#include <string>

struct TView;

// The pointer on the 800 x 600 virtual screen.
struct TMenuPointer {
  int32_t X = 0, Y = 0;
};
// The pointer's picture is a square from one unit above and left of the hot spot to this far
// right of and below it.
constexpr int32_t kPointerReach = 31;

struct TMenuRect {
  int32_t Left, Top, Right, Bottom;
};

// The colours that a menu picture is drawn in, alpha apart: hovered and normal.
struct TMenuTint {
  float R, G, B;
};
constexpr TMenuTint kHoveredTint{1, 1, 1}, kNormalTint{1, 1, 0};

// A pointer in pixels of a width x height display on the virtual screen (fractions dropped).
TMenuPointer ScaleMenuPointer(int32_t x, int32_t y, int32_t width, int32_t height);
// The state every menu screen and the HUD draw in: colour material, texturing and alpha blending
// on; depth test and lighting off.
void SetScreenDrawingState();
// The menu screens' background: the logo over the whole screen, then the panel picture over
// (0, top)-(800, bottom) of the virtual screen, both in white.
void DrawMenuBackground(TView& v, double panelTop, double panelBottom);

// Reads the platform's pointer once and scales it to the virtual screen. The hot spot stays
// kPointerReach inside the right and bottom edges, so the whole arrow is always in sight (the
// unit above and left of it is the arrow picture's blank margin).
TMenuPointer ReadMenuPointer(TView& v);
// All four edges included.
bool Hovered(const TMenuPointer& p, const TMenuRect& r);
// A hovered item acts while the left button is held and no fade is visible.
bool MenuClicks(TView& v, bool hovered);
void DrawMenuPointer(TView& v, const TMenuPointer& p);
// As many blanks as the name has characters.
std::string BlankLike(const uint8_t (&name)[256]);
