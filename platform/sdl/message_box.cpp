#include "platform/sdl/message_box.h"

#include <SDL.h>

#include <cstdio>

void ShowMessageBox(const std::string& text) {
  bool shown = false;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
    shown =
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Vorlix", text.c_str(), nullptr) == 0;
  if (!shown) std::fprintf(stderr, "%s\n", text.c_str());
}

void ShowAndLogMessage(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Vorlix", text.c_str(), nullptr);
}
