#include "presentation/frame.h"

#include <GL/gl.h>

#include "presentation/screens/editor.h"
#include "presentation/screens/front_end.h"
#include "presentation/view.h"
#include "presentation/world/game_view.h"

namespace {

bool BlurRuns(const TView& v) {
  const Tvform& f = v.Form;
  return f.MotionBlurOn == 1 && f.BlurActive == 1 && f.World->GameState == 1;
}

bool SmoothingRuns(const TView& v) {
  return v.Form.SmoothPasses > 0 && v.Form.World->GameState == 1;
}

void FullViewport(const TView& v) {
  glViewport(0, 0, v.Scene.Width, v.Scene.Height);
}

void CopyBlurRect(const TView& v) {
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, v.BlurW, v.BlurH);
}

void WholeScreenQuad(const TView& v) {
  v.Scene.DrawQuadPixels(0, 0, v.Scene.Width, v.Scene.Height);
}

void Bind(int32_t texture) {
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
}

// Blending quads over the reduced frame: no depth, no lighting, texture times colour from
// glColor (a model material may have left the decal mode).
void QuadState() {
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_LIGHTING);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glLoadIdentity();
}

// The texture laid over the frame at a fixed opacity: the same pixels as the texture times a
// white colour of that alpha, but the rasteriser samples the texture alone and takes the
// opacity from the blend colour.
void LayAtOpacity(float alpha) {
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBlendColor(0, 0, 0, alpha);
  glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
}

// Back to the quad state's blending after LayAtOpacity.
void EndOpacity() {
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// The reduced picture stretched over the whole screen. It is opaque, so it is drawn without
// reading the frame back for blending, and the white colour is left out of the sampling.
void StretchToScreen(TView& v, int32_t texture) {
  FullViewport(v);
  glLoadIdentity();
  glColor4f(1, 1, 1, 1);
  Bind(texture);
  glDisable(GL_BLEND);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  WholeScreenQuad(v);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_BLEND);
}

// The previous composite (B) laid at 0.61 over the new frame: 0.61 old + 0.39 new, the same
// pixels as the new frame laid at 0.39 over the old one, without copying the new frame first.
// Unless smoothing follows, A takes the composite and is stretched over the screen; smoothing
// copies the composite into A itself and leaves its final picture there. Returns A, which the
// next frame reads as its previous composite.
int32_t MotionBlur(TView& v, bool smoothingFollows) {
  Tvform& f = v.Form;
  const int32_t a = f.Textures[f.BlurFlip == 1 ? Slot::Blur : Slot::Blur + 1];
  const int32_t b = f.Textures[f.BlurFlip == 1 ? Slot::Blur + 1 : Slot::Blur];
  glEnable(GL_TEXTURE_2D);
  glFrontFace(GL_CCW);
  QuadState();
  Bind(b);
  LayAtOpacity(0.61f);
  WholeScreenQuad(v);
  EndOpacity();
  Bind(a);
  f.BlurFlip ^= 1;
  if (!smoothingFollows) {
    CopyBlurRect(v);
    StretchToScreen(v, a);
  }
  return a;
}

// The smoothing passes over the reduced picture in the given texture, then the stretch. Its
// last copy leaves the smoothed picture in that texture.
void Smoothing(TView& v, int32_t texture) {
  Tvform& f = v.Form;
  Bind(texture);
  glEnable(GL_TEXTURE_2D);
  glFrontFace(GL_CCW);
  QuadState();
  for (int32_t i = 0; i < f.SmoothPasses; ++i) SmoothPass(v, 0);
  for (int32_t i = 0; i < f.SmoothPasses; ++i) SmoothPass(v, 0.2f);
  CopyBlurRect(v);
  StretchToScreen(v, texture);
}

} // namespace

void DrawFrame(TView& v) {
  Tvform& f = v.Form;
  const bool reduced =
      f.World->GameState == 1 && ((f.MotionBlurOn == 1 && f.BlurActive == 1) || f.SmoothPasses > 0);
  if (reduced) glViewport(0, 0, v.BlurW, v.BlurH);
  glDepthFunc(GL_LEQUAL);
  switch (f.World->GameState) {
  case 1:
    DrawGameView(v);
    break;
  case 2:
    DrawFrontEnd(v);
    break;
  case 3:
    DrawEditorView(v);
    break;
  default:
    break;
  }
  ResetCamera(v);
  // The state is read again: a menu click inside the drawing may have left the game.
  const bool blur = BlurRuns(v);
  const bool smooth = SmoothingRuns(v);
  // With both, smoothing works on the blur's composite in its texture, so the next frame's
  // blur reads this frame's final picture whatever BlurFlip was when the boost began.
  if (blur && smooth) {
    Smoothing(v, MotionBlur(v, true));
  } else if (blur) {
    MotionBlur(v, false);
  } else if (smooth) {
    Smoothing(v, f.Textures[Slot::Blur]);
    f.BlurFlip ^= 1;
  }
  // The game was left mid-frame with the viewport reduced: the next frame gets the full screen.
  if (reduced && !blur && !smooth) FullViewport(v);
  // The frame tick presents the frame.
}

void ResetCamera(TView& v) {
  TKVOGL_Camera& camera = v.Scene.Camera;
  glEnable(GL_CULL_FACE);
  camera.LookMode = 1;
  camera.Fov = 90;
  camera.ApplyProjection(v.Scene.Width, v.Scene.Height);
  camera.Position = {0, 0, 0, 1};
  camera.Rotation = v.World().CameraRot;
  v.Scene.Fog.Enabled = 0;
  ApplyFog(v.Scene.Fog);
  glFrontFace(GL_CW);
}

void SmoothPass(TView& v, float amount) {
  static constexpr int kShifts[8][2] = {{1, 1},   {0, 1},  {1, 0},  {-1, 0},
                                        {-1, -1}, {0, -1}, {1, -1}, {-1, 1}};
  const int32_t w = v.Scene.Width, h = v.Scene.Height;
  CopyBlurRect(v);
  // The blur pass's unshifted quad would lay the copy opaque over itself: the frame already
  // shows it, texel for pixel.
  if (amount != 0) {
    glColor4f(amount, amount, amount, 0.05f);
    v.Scene.DrawQuadPixels(0, 0, w, h);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  } else {
    LayAtOpacity(0.5f);
  }
  for (const auto& s : kShifts) v.Scene.DrawQuadPixels(s[0], s[1], w + s[0], h + s[1]);
  EndOpacity();
}
