#include "platform/sdl/game_window.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

#include "platform/screen_mode.h"

namespace {

void SetContextAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 1);
}

SDL_Window* CreateWindow(const TWindowRequest& r, Uint32 extra) {
  Uint32 flags = SDL_WINDOW_OPENGL | extra | (r.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  return SDL_CreateWindow("Brisk software Vorlix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                          r.Width, r.Height, flags);
}

std::vector<TScreenSize> DisplayModes(int display) {
  std::vector<TScreenSize> modes;
  const int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(display, i, &mode) == 0) modes.push_back({mode.w, mode.h});
  }
  return modes;
}

// A desktop full-screen window is made at the desktop's size: a window resized after its GL
// context was made draws off its place under some drivers.
TWindowRequest AtDesktopSize(TWindowRequest request) {
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    request.Width = desktop.w;
    request.Height = desktop.h;
  }
  return request;
}

TScreenSize Drawable(const TGameWindow& w) {
  TScreenSize size;
  SDL_GL_GetDrawableSize(w.Window, &size.Width, &size.Height);
  return size;
}

// The largest 4:3 picture that the wanted size, the window and the driver hold, in a buffer of its
// own unless it is the window's drawable; without one the game draws into the window at its size,
// as it would without the buffer.
void SetUpPicture(TScreenSize wanted, TGameWindow& w) {
  const TScreenSize drawable = Drawable(w);
  w.PictureSize = drawable;
  if (wanted.Width <= 0 || wanted.Height <= 0) return;
  const TScreenSize picture =
      FourByThreeWithin(FourByThreeWithin(wanted, drawable), LargestPictureBuffer());
  if (picture.Width <= 0 || picture == drawable) return;
  if (CreatePictureBuffer(w.Picture, picture)) {
    w.PictureSize = picture;
    return;
  }
  std::fprintf(stderr,
               "Vorlix: no framebuffer object of %d x %d could be made; the game draws straight "
               "into the %d x %d window.\n",
               picture.Width, picture.Height, drawable.Width, drawable.Height);
}

} // namespace

bool OpenGameWindow(const TWindowRequest& request, TGameWindow& w, std::string& error,
                    TScreenSize wanted) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("The display could not be opened: ") + SDL_GetError();
    return false;
  }
  SetContextAttributes();
  w = {};
  if (request.FullScreen) {
    // A size the display has no mode for would give a window of that size, cropped or small.
    if (ChooseFullScreen(DisplayModes(0), request.Width, request.Height) == TFullScreenKind::Mode)
      w.Window = CreateWindow(request, SDL_WINDOW_FULLSCREEN);
    if (!w.Window) w.Window = CreateWindow(AtDesktopSize(request), SDL_WINDOW_FULLSCREEN_DESKTOP);
    w.FullScreen = w.Window != nullptr;
  }
  if (!w.Window) w.Window = CreateWindow(request, 0);
  if (!w.Window) {
    error = std::string("The game window could not be created: ") + SDL_GetError();
    return false;
  }
  w.Context = SDL_GL_CreateContext(w.Window);
  if (!w.Context) {
    error = std::string("No OpenGL context could be created: ") + SDL_GetError();
    SDL_DestroyWindow(w.Window);
    w.Window = nullptr;
    return false;
  }
  SDL_GL_MakeCurrent(w.Window, w.Context);
  SetUpPicture(wanted, w);
  return true;
}

void CloseGameWindow(TGameWindow& w) {
  if (w.Context) {
    SDL_GL_MakeCurrent(w.Window, w.Context);
    DeletePictureBuffer(w.Picture);
    SDL_GL_DeleteContext(w.Context);
  }
  if (w.Window) SDL_DestroyWindow(w.Window);
  w = {};
}

void SwapGameWindow(const TGameWindow& w) {
  ShowPictureInWindow(w);
  SDL_GL_SwapWindow(w.Window);
  BindPictureBuffer(w.Picture);
}

void ShowPictureInWindow(const TGameWindow& w) {
  ShowPictureBuffer(w.Picture, Drawable(w), PictureRect(w));
}

void DrawableSize(const TGameWindow& w, int& width, int& height) {
  const TScreenSize size = Drawable(w);
  width = size.Width;
  height = size.Height;
}

TWindowRect PictureRect(const TGameWindow& w) {
  const TScreenSize drawable = Drawable(w);
  if (w.Picture.Framebuffer == 0) return {0, 0, drawable.Width, drawable.Height};
  return FitPicture(drawable, w.PictureSize);
}

// The window is made without high-DPI drawables, so its points are its drawable's pixels.
void WindowPointInPicture(const TGameWindow& w, int& x, int& y) {
  WindowToPicture(PictureRect(w), w.PictureSize, x, y);
}

int DisplayRefreshHz(const TGameWindow& w) {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(w.Window, &mode) != 0) return 0;
  return mode.refresh_rate;
}

bool SetSwapInterval(int interval) {
  return SDL_GL_SetSwapInterval(interval) == 0;
}

int GetSwapInterval() {
  return SDL_GL_GetSwapInterval();
}
