#pragma once
// The editor's GL-free arithmetic: the free camera step, the cell under the cursor, the brush and
// the piece keys, and the cursor text with its glyph rectangle.

#include <cstdint>
#include <string>

#include "engine/screen_quads.h"
#include "game/form.h"
#include "presentation/mouse_button.h"
#include "presentation/screens/editor_tools.h"

// The board cell of a point, each coordinate truncated and clamped to the board.
TCell EditorCell(const TVec4d& cursor);

// One camera step after the water drift: the screen-edge scroll (pointer in pixels of a
// width x height display), the ease toward the target, then the keyboard poll and the keys.
void StepEditorCamera(Tvform& f, int32_t mouseX, int32_t mouseY, int32_t width, int32_t height);

// The piece keys and the smoothing keys; other characters do nothing.
void EditorCharacter(Tvform& f, uint8_t ch);

// A mouse click with the brush at the cursor; nothing while the tool window is not open.
void EditorClick(TWorld& w, const TEditorTools& tools, TButton button, const TVec4d& cursor);

// " x, z" with the cursor's truncated (not clamped) coordinates.
std::string EditorInfoText(const TVec4d& cursor);

// The first glyph's rectangle of a text at (x, y) in percent of the display width, with a
// vertical offset d, a glyph size s; and the glyph spacing for p. Halves round to even.
