#pragma once
// The game's one window with its OpenGL compatibility context (double buffer, 24-bit depth,
// stencil), created before any GL call, and the picture the game draws into it.

#include <string>

#include "platform/picture_fit.h"
#include "platform/sdl/picture_buffer.h"

struct SDL_Window;

struct TGameWindow {
  SDL_Window* Window = nullptr;
  void* Context = nullptr; // SDL_GLContext
  bool FullScreen = false;
  // The picture the game draws, in a buffer of its own shown fitted in the window; without one
  // (Picture.Framebuffer 0) the picture is the window's drawable itself.
  TPictureBuffer Picture;
  TScreenSize PictureSize;
};

struct TWindowRequest {
  int Width = 1152;
  int Height = 864;
  bool FullScreen = true; // false: a plain window (tests)
  bool Hidden = false;
};

// Full screen at the requested mode when it is 4:3 and the display has a mode of that size;
// otherwise, or when that fails, full-screen desktop; failing that a window of that size.
// The picture is the largest 4:3 size that fits the wanted one, the window's drawable and the
// driver's limits (wanted 0 x 0: the drawable itself, whatever its shape); one of another size
// than the drawable gets a buffer of its own, and where framebuffer objects are missing that is
// said once on stderr and the picture is the drawable. False with a message when no window or no
// GL context could be had.
bool OpenGameWindow(const TWindowRequest& request, TGameWindow& window, std::string& error,
                    TScreenSize wanted = {});
void CloseGameWindow(TGameWindow& window);

// Shows the picture drawn since the last swap; the next one is drawn into the picture again.
void SwapGameWindow(const TGameWindow& window);
// The first half of the swap: a picture of its own scaled into its rectangle of the window's
// back buffer, which stays bound for drawing and reading until the swap.
void ShowPictureInWindow(const TGameWindow& window);
// The real drawable size in pixels.
void DrawableSize(const TGameWindow& window, int& width, int& height);
// Where the picture lies in the window's drawable: the whole of it when it is the window's own.
TWindowRect PictureRect(const TGameWindow& window);
// A point in window pixels in the picture's pixels, clamped to the picture.
void WindowPointInPicture(const TGameWindow& window, int& x, int& y);
// The refresh rate of the window's display mode in Hz; 0 when unknown.
int DisplayRefreshHz(const TGameWindow& window);
bool SetSwapInterval(int interval);
int GetSwapInterval();
