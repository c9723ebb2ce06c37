#pragma once
// The test's X screen as a player sees and works it: its pixels, and the pointer moved and
// clicked through the XTest extension, as real input.

#include "tools/writers/bmp_writer.h"

// The whole screen's RGB pixels, top row first; empty when the display cannot be read.
TBmpPicture XScreenPixels();
// The pointer moved to a screen point and the left button pressed and released there; false
// when the display has no XTest extension.
bool XClickAt(int x, int y);
