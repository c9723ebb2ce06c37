/*
 * The editor's camera step, view and info do nothing here.
 */
#include "presentation/editor.h"
#include "presentation/view.h"

void UpdateEditorCamera(TView&) {}
void DrawEditorView(TView&) {}
void DrawEditorInfo(TView&) {}
