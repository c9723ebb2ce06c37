#include "platform/screen_mode.h"

TFullScreenKind ChooseFullScreen(const std::vector<TScreenSize>& modes, int width, int height) {
  for (const TScreenSize& m : modes)
    if (m.Width == width && m.Height == height) return TFullScreenKind::Mode;
  return TFullScreenKind::Desktop;
}
