#pragma once
// The form's keyboard and mouse handlers: pause, menus, name entry, screen skips, screenshots.

#include <cstdint>

struct TView;

enum class TButton { Left, Right, Middle };

void FormKeyDown(TView& v, uint16_t key);
void FormKeyPress(TView& v, uint8_t key);
void FormKeyUp(TView& v, uint16_t key);
void FormMouseDown(TView& v, TButton button);
void FormMouseUp(TView& v, TButton button);
