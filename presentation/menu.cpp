/*
 * Supplies fixed neutral answers for the menu helpers: an empty pointer, no hover, no click, no
 * text.
 */
#include "presentation/menu.h"
#include "presentation/view.h"

TMenuPointer ReadMenuPointer(TView&) {
  return {};
}
bool Hovered(const TMenuPointer&, const TMenuRect&) {
  return false;
}
bool MenuClicks(TView&, bool) {
  return false;
}
void DrawMenuPointer(TView&, const TMenuPointer&) {}
std::string BlankLike(const uint8_t (&)[256]) {
  return {};
}
