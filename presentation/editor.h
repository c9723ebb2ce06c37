#pragma once
// The level editor state: its camera step, view, cursor overlay and editing keys.

struct TView;

void UpdateEditorCamera(TView& v);
void DrawEditorView(TView& v);
void DrawEditorInfo(TView& v);
