#pragma once
// Which full-screen mode the game window takes.

#include <vector>

struct TScreenSize {
  int Width = 0, Height = 0;
};

enum class TFullScreenKind {
  Mode,    // the display switches to the mode of the wanted size
  Desktop, // the desktop's own mode, whatever its size
};

// The display's mode of the wanted size when it has one, else the desktop's mode.
TFullScreenKind ChooseFullScreen(const std::vector<TScreenSize>& modes, int width, int height);
