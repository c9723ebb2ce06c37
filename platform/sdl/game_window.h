#pragma once
// The game's one window with its OpenGL compatibility context (double buffer, 24-bit depth,
// stencil), created before any GL call.

#include <string>

struct SDL_Window;

struct TGameWindow {
  SDL_Window* Window = nullptr;
  void* Context = nullptr; // SDL_GLContext
  bool FullScreen = false;
};

struct TWindowRequest {
  int Width = 1152;
  int Height = 864;
  bool FullScreen = true; // false: a plain window (tests)
  bool Hidden = false;
};

// Full screen at the requested mode when the display has a mode of that size; otherwise, or when
// that fails, full-screen desktop; failing that a window of that size. False with a message when no
// window or no GL context could be had.
bool OpenGameWindow(const TWindowRequest& request, TGameWindow& window, std::string& error);
void CloseGameWindow(TGameWindow& window);

void SwapGameWindow(const TGameWindow& window);
// The real drawable size in pixels.
void DrawableSize(const TGameWindow& window, int& width, int& height);
// The refresh rate of the window's display mode in Hz; 0 when unknown.
int DisplayRefreshHz(const TGameWindow& window);
bool SetSwapInterval(int interval);
int GetSwapInterval();
