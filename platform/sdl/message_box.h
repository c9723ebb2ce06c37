#pragma once
// The game's message box: the text goes to stderr, then to SDL's simple message box over the
// game window, its lines wrapped to keep it narrower than the screen.

#include <string>

struct SDL_Window;

void ShowMessageBox(const std::string& text);
// The window the boxes belong to (window managers keep them above it); nullptr: none.
void SetMessageBoxParent(SDL_Window* window);
