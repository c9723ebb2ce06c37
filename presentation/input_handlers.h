#pragma once
// The form's keyboard and mouse handlers: pause, menus, name entry, screen skips, screenshots.

#include <cstdint>

#include "presentation/mouse_button.h"

struct TView;

void FormKeyDown(TView& v, uint16_t key);
void FormKeyPress(TView& v, uint8_t key);
void FormKeyUp(TView& v, uint16_t key);
void FormMouseDown(TView& v, TButton button);
void FormMouseUp(TView& v, TButton button);
