#pragma once
// Which full-screen mode the game window takes.

#include <vector>

struct TScreenSize {
  int Width = 0, Height = 0;
  bool operator==(const TScreenSize&) const = default;
};

enum class TFullScreenKind {
  Mode,    // the display switches to the mode of the wanted size
  Desktop, // the desktop's own mode, whatever its size
};

// The display's mode of the wanted size when it has one and that size is 4:3, else the desktop's
// mode: a picture of another shape is drawn 4:3 inside the desktop.
TFullScreenKind ChooseFullScreen(const std::vector<TScreenSize>& modes, int width, int height);
