/*
 * Draws full-screen quads for the fade, the sky and the loading picture, and holds small helpers
 * for models and texture coordinates. The functions set GL state directly and mostly leave it set,
 * so the order of calls matters: DrawLoadingPicture, for one, leaves depth test, blending and
 * lighting off.
 */
#include "presentation/draw_helpers.h"

#include <GL/gl.h>

#include "presentation/view.h"

void CallModel(const TKVOGL_Model& m) {
  if (m.DisplayList != 0) glCallList(static_cast<GLuint>(m.DisplayList));
}

void SetSphereMapping(bool on) {
  for (GLenum coord : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R})
    on ? glEnable(coord) : glDisable(coord);
}

void DrawFade(TView& v) {
  const TColor4& fade = v.World().FadeColor;
  // A fade that is fully transparent returns before it changes any GL state.
  if (fade.a <= 0) return;
  glLoadIdentity();
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_COLOR_MATERIAL);
  // Only the blend function is set here; GL_BLEND itself must already be enabled for the fade to
  // be translucent.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(fade.r, fade.g, fade.b, fade.a);
  v.Scene.DrawQuadPercent(0, 0, 100, 100);
}

void BackdropState(TView& v) {
  const TLevelParams& level = v.World().LevelBlock.Params;
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_RESCALE_NORMAL);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(v.Form.Textures[Slot::Sky]));
  glFrontFace(GL_CCW);
  // World 7 shows the sky untinted. Elsewhere the day colour is raised by half, so 0.6 becomes
  // 0.9.
  if (level.WorldNumber == 7)
    glColor4f(1, 1, 1, 1);
  else
    glColor4f(1.5f * level.DayColor.r, 1.5f * level.DayColor.g, 1.5f * level.DayColor.b, 1);
}

void DrawBackdrop(TView& v) {
  BackdropState(v);
  // With the depth test off nothing is written to the depth buffer either, so the sky cannot hide
  // what is drawn after it.
  glDisable(GL_DEPTH_TEST);
  v.Scene.DrawQuadPercent(0, 0, 100, 100);
  glEnable(GL_DEPTH_TEST);
  glFrontFace(GL_CW);
}

void DrawLoadingPicture(TView& v, uint8_t white) {
  glLoadIdentity();
  glFrontFace(GL_CCW);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_COLOR_MATERIAL);
  glDisable(GL_BLEND);
  glDisable(GL_LIGHTING);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(v.LoadingTexture));
  // Only the value 1 gives white; any other gives black.
  const float c = white == 1 ? 1.0f : 0.0f;
  glColor4f(c, c, c, 1);
  glDisable(GL_DEPTH_TEST);
  v.Scene.DrawQuadPercent(0, 0, 100, 100);
}

void DrawLoadingScreen(TView& v, uint8_t white) {
  DrawLoadingPicture(v, white);
  v.Scene.SwapBuffers();
}
