#pragma once
// A second game made the same as the first, for a pilot to try keys on: the world and the
// form's fields that the game step reads.

#include "game/form.h"

void CopyGame(const Tvform& from, Tvform& to);
