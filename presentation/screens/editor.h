#pragma once
// The level editor state: its camera step, view, cursor overlay and editing keys.

#include <cstdint>

#include "presentation/mouse_button.h"

struct TView;

void UpdateEditorCamera(TView& v);
void DrawEditorView(TView& v);
void DrawEditorInfo(TView& v);

// The editor's branches of the form's handlers; each does nothing outside the editor state.
void EditorKeyDown(TView& v, uint16_t key);
void EditorKeyPress(TView& v, uint8_t key);
void EditorMouseDown(TView& v, TButton button);
