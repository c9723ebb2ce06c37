#include "platform/sdl/system_beep.h"

#include <SDL.h>
#include <SDL_syswm.h>

void SystemErrorBeep() {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (window == nullptr) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XBell(info.info.x11.display, 0); // the volume the desktop has set for its bell
  XFlush(info.info.x11.display);
}
