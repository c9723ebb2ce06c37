// The full-screen pictures of the front end: the maker's logo, the credits pages and the ending.

#include <GL/gl.h>

#include "game/fade.h"
#include "game/sound.h"
#include "presentation/screens/front_end.h"
#include "presentation/view.h"

namespace {

// Identity modelview, texturing and colour material on, blending, lighting and depth test off.
void BeginPicture() {
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_COLOR_MATERIAL);
  glDisable(GL_BLEND);
  glDisable(GL_LIGHTING);
}

void Bind(int32_t texture) {
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
}

} // namespace

void DrawLogoSplash(TView& v) {
  const float b = v.Form.FrontEndValue;
  BeginPicture();
  // The surround is cleared to the same grey as the picture's tint, so both rise from black to
  // white and sink back together.
  glClearColor(b, b, b, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  Bind(v.BriskTexture);
  glColor4f(b, b, b, 1);
  glDisable(GL_DEPTH_TEST);
  v.Scene.DrawQuad800Inset(200, 150, 600, 450);
}

void DrawCreditsPage(TView& v) {
  const float b = v.Form.FrontEndValue;
  BeginPicture();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  const int32_t page = CreditsPageOf(v.Form.FrontEndState);
  // Pages count from 1, so page 1 uses the FirstCredits slot itself.
  Bind(v.Form.Textures[Slot::FirstCredits + page - 1]);
  glColor4f(b, b, b, 1);
  glDisable(GL_DEPTH_TEST);
  v.Scene.DrawQuad800(144, 236, 656, 364);
}

void DrawEndingPicture(TView& v) {
  // The value runs to 30 here: brightness is full at 10 and stays there for the remaining 20,
  // which is 200 steps of 0.1.
  const double b = v.Form.FrontEndValue / 10.0;
  BeginPicture();
  Bind(v.EndTexture);
  glDisable(GL_DEPTH_TEST);
  glColor4d(b, b, b, 1);
  v.Scene.DrawQuadPercent(0, 0, 100, 100);
  // BeginPicture switched blending off; the fade that DrawFrontEnd draws next needs it on.
  glEnable(GL_BLEND);
}

void DrawEndingScroll(TView& v) {
  const double y = v.Form.FrontEndValue;
  BeginPicture();
  Bind(v.End2Texture);
  glDisable(GL_DEPTH_TEST);
  glColor4f(1, 1, 1, 1);
  v.Scene.DrawQuadPercent(0, 0, 100, 100);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Bind(v.TheEndTexture);
  // The text quad is 1200 units high. Its top enters the 600-unit screen at y = 100 and its bottom
  // leaves it at y = 1900.
  v.Scene.DrawQuad800(100, 700 - y, 700, 1900 - y);
}

void UpdateEndingPicture(TView& v) {
  Tvform& f = v.Form;
  // The count waits until the opening fade has gone.
  if (v.World().FadeColor.a <= 0) f.FrontEndValue = static_cast<float>(f.FrontEndValue + 0.1);
  if (f.FrontEndValue > 30) {
    // FrontEndValue is not reset, so the scroll starts just above 30, with the text still below
    // the screen.
    f.FrontEndState = TFrontEndState::Ending2;
    StartFade(f, {1, 1, 1, 1}, 0.01f);
    PlaySound(f, "Camera");
  }
}

void UpdateEndingScroll(TView& v) {
  Tvform& f = v.Form;
  f.FrontEndValue = static_cast<float>(f.FrontEndValue + 0.5);
  // The alpha test keeps a closing fade that is already visible from being started again on every
  // step.
  if (f.FrontEndValue > 1900 && v.World().FadeColor.a <= 0) StartFade(f, {0, 0, 0, 0}, -0.001f);
}
