/*
 * Compares the wanted size with the display's modes for an exact match, once its shape has passed
 * the 4:3 test.
 */
#include "platform/screen_mode.h"

#include "platform/picture_fit.h"

TFullScreenKind ChooseFullScreen(const std::vector<TScreenSize>& modes, int width, int height) {
  if (!IsFourByThree({width, height})) return TFullScreenKind::Desktop;
  for (const TScreenSize& m : modes)
    if (m.Width == width && m.Height == height) return TFullScreenKind::Mode;
  return TFullScreenKind::Desktop;
}
