/*
 * Supplies the pointer, hit test and drawing state that the menu screens share. ReadMenuPointer
 * brings the mouse into 800 x 600 units, Hovered compares it with a rectangle in the same units,
 * and MenuClicks adds the button and fade conditions.
 */
#include "presentation/screens/menu.h"

#include <GL/gl.h>

#include <algorithm>

#include "engine/delphi_math.h"
#include "presentation/view.h"

TMenuPointer ScaleMenuPointer(int32_t x, int32_t y, int32_t width, int32_t height) {
  // A display without area would divide by zero; the pointer then rests at 0, 0.
  if (width <= 0 || height <= 0) return {};
  // On a 1920 x 1080 display, pixel (960, 541) becomes (400, 300).
  return {Trunc(static_cast<double>(x) / width * 800),
          Trunc(static_cast<double>(y) / height * 600)};
}

TMenuPointer ReadMenuPointer(TView& v) {
  int x = 0, y = 0;
  if (v.MousePosition) v.MousePosition(x, y);
  TMenuPointer p = ScaleMenuPointer(x, y, v.Scene.Width, v.Scene.Height);
  // The largest X is 769 and the largest Y 569, so a hit rectangle beginning beyond them could not
  // be reached.
  p.X = std::min(p.X, 800 - kPointerReach);
  p.Y = std::min(p.Y, 600 - kPointerReach);
  return p;
}

bool Hovered(const TMenuPointer& p, const TMenuRect& r) {
  return r.Left <= p.X && p.X <= r.Right && r.Top <= p.Y && p.Y <= r.Bottom;
}

bool MenuClicks(TView& v, bool hovered) {
  // The button's state is tested, not its change, so the fade is what keeps a held button from
  // acting on the next screen at once.
  return hovered && v.Form.MouseLeft == 1 && v.World().FadeColor.a <= 0;
}

void DrawMenuPointer(TView& v, const TMenuPointer& p) {
  glColor4f(1, 1, 1, 1);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(v.CursorTexture));
  v.Scene.DrawQuad800Inset(p.X - 1, p.Y - 1, p.X + kPointerReach, p.Y + kPointerReach);
}

std::string BlankLike(const uint8_t (&name)[256]) {
  // Byte 0 of a short string is its length; 0 gives an empty result.
  return std::string(name[0], ' ');
}

void SetScreenDrawingState() {
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void DrawMenuBackground(TView& v, double panelTop, double panelBottom) {
  glColor4f(1, 1, 1, 1);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(v.LogoTexture));
  v.Scene.DrawQuadPercent(0, 0, 100, 100);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(v.MrTexture));
  v.Scene.DrawQuad800Inset(0, panelTop, 800, panelBottom);
}
