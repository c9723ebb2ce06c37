/*
 * Reports a message on stderr before trying a box, so the text still gets out when SDL's video is
 * not running.
 */
#include "platform/sdl/message_box.h"

#include <SDL.h>

#include <cstdio>

#include "platform/message_text.h"
#include "platform/sdl/quit_signals.h"

namespace {

SDL_Window* parent = nullptr;

} // namespace

void ShowMessageBox(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  // Stays in scope until the blocking box call returns.
  const TMessageBoxShowing showing;
  if (!showing.Shown()) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Vorlix", WrapMessage(text).c_str(), parent);
}

void SetMessageBoxParent(SDL_Window* window) {
  parent = window;
}
