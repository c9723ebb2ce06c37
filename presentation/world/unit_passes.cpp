/*
 * Helpers shared by the drawing passes: placing and tinting the two scene lights, laying a blob
 * shadow, calling model lists and bracketing a glow pass. They work on the current matrix and GL
 * state, so callers transform first and push the matrix where it must survive.
 */
#include "presentation/world/unit_passes.h"

#include <GL/gl.h>

#include "game/board.h"
#include "presentation/view.h"
#include "presentation/world/view_volume.h"

void PlaceLightsAt(TView& v, const TVec3& p) {
  TKVOGL_Scene& s = v.Scene;
  s.Light0.Position = {p.x - 5.0, p.y + 5.0, p.z - 5.0, 1};
  s.Light0.ApplyLight();
  s.Light1.Position = {p.x + 10.0, p.y + 3.0, p.z + 10.0, 1};
  s.Light1.ApplyLight();
}

// Only fills in the light colours; PlaceLightsAt applies the lights afterwards.
void SetDayLights(TView& v) {
  const TColor4& d = v.World().Params().DayColor;
  auto scaled = [&](float k) { return TColor4{k * d.r, k * d.g, k * d.b, 1}; };
  TKVOGL_Scene& s = v.Scene;
  s.Light0.Ambient = {0, 0, 0, 1};
  s.Light0.Diffuse = scaled(0.7f);
  s.Light0.Specular = scaled(1);
  s.Light1.Ambient = scaled(1);
  s.Light1.Diffuse = scaled(0.7f);
  s.Light1.Specular = scaled(1);
}

void DrawBlobShadow(TView& v, const TVec3& at, int32_t slot, float angle, float hx, float hy,
                    bool drawQuad) {
  glDepthMask(GL_FALSE);
  // After the tilt below, the quad at local z = -1 lies one unit lower, which leaves it 0.01 above
  // the board height.
  glTranslatef(at.x, static_cast<float>(BoardHeightAt(v.World(), at) + 1.01), at.z);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ZERO, GL_SRC_COLOR);
  // A model list may have left texturing off; the shadow is its picture.
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(v.Form.Textures[slot]));
  glRotatef(-90, 1, 0, 0);
  glRotatef(angle, 0, 0, 1);
  if (drawQuad) {
    if (BoxOutsideCurrentView({-hx, -hy, -1}, {hx, hy, -1}))
      glTexCoord2f(0, 1); // what the quad's last vertex leaves current
    else
      DrawQuad(-hx, -hy, hx, hy);
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void CallModel(const TKVOGL_Model* model) {
  if (model && model->DisplayList != 0) glCallList(static_cast<GLuint>(model->DisplayList));
}

void CallModelInView(const TKVOGL_Model* model) {
  if (!model || model->DisplayList == 0) return;
  const TModelBounds& b = model->Bounds;
  // Without bounds there is nothing to test, so the list is called.
  if (!b.Empty && BoxOutsideCurrentView(b.Low, b.High))
    model->LeaveEndState();
  else
    glCallList(static_cast<GLuint>(model->DisplayList));
}

void BeginGlowPass() {
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
}

// Blending itself stays enabled.
void EndGlowPass() {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_TEXTURE_2D);
}
