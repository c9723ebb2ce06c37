#include "presentation/world/game_view.h"

#include <GL/gl.h>

#include "presentation/draw_helpers.h"
#include "presentation/screens/hud.h"
#include "presentation/view.h"
#include "presentation/world/balls_draw.h"
#include "presentation/world/effects_draw.h"
#include "presentation/world/game_lens.h"
#include "presentation/world/units_draw.h"
#include "presentation/world/water.h"

namespace {

// The state at the start of the world drawing that the passes drawn later behind the pieces
// (the seabed and the sky) would have found there.
struct TEarlyState {
  GLdouble Projection[16]; // the 90-degree screen projection
  GLint EnvMode;
  GLboolean Culling;
};

TEarlyState EarlyStateNow() {
  TEarlyState early{};
  glGetDoublev(GL_PROJECTION_MATRIX, early.Projection);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &early.EnvMode);
  early.Culling = glIsEnabled(GL_CULL_FACE);
  return early;
}

// Saves every state and sets the early one that matters for an unlit, unblended pass.
void BeginBehindPass(const TEarlyState& early) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  SetSphereMapping(false);
  early.Culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, early.EnvMode);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
}

// The seabed under the opaque pieces, in the water fog: drawn after them, the depth test skips
// the pixels they cover.
void DrawSeabedBehind(TView& v, const TEarlyState& early) {
  BeginBehindPass(early);
  glDepthMask(GL_TRUE);
  DrawSeabed(v);
  glPopAttrib();
}

// The sky quad behind what the opaque passes drew: at the far plane, so only the pixels they
// left empty take it, as if it had been drawn first.
void DrawSkyBehind(TView& v, const TEarlyState& early) {
  BeginBehindPass(early);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadMatrixd(early.Projection);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_FOG);
  BackdropState(v);
  glDepthMask(GL_FALSE);
  glDepthRange(1, 1);
  v.Scene.DrawQuadPercent(0, 0, 100, 100);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
}

} // namespace

void EnableWaterFog(TView& v) {
  TKVOGL_Fog& fog = v.Scene.Fog;
  fog.Enabled = 1;
  fog.Mode = 0;
  fog.Start = 13;
  fog.End = 19;
  fog.Color = v.World().Params().DayColor;
  ApplyFog(fog);
}

void DrawGameView(TView& v) {
  TWorld& w = v.World();
  TKVOGL_Camera& camera = v.Scene.Camera;
  const int32_t width = v.Scene.Width, height = v.Scene.Height;

  glDisable(GL_BLEND);
  glDisable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  camera.Fov = 90;
  camera.ApplyProjection(width, height);
  // Outside world 5 the pieces are opaque: the seabed and the sky, which lie behind them, are
  // drawn after them and fill only what they leave empty. Where the sky covers the screen the
  // colour buffer needs no clearing.
  const bool opaquePieces = w.Params().WorldNumber != 5;
  const bool sky = v.Form.Textures[Slot::Sky] != 0;
  const bool skyBehind = sky && opaquePieces;
  glClearColor(1, 1, 1, 1);
  glClear(skyBehind ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  const TEarlyState early = EarlyStateNow();
  if (skyBehind) {
    BackdropState(v);
    glFrontFace(GL_CW);
  } else if (sky) {
    DrawBackdrop(v);
  }

  // The previous frame's rotation (set by the camera reset) from this frame's position.
  camera.Fov = kGameViewFov;
  camera.ApplyProjection(width, height);
  glLoadIdentity();
  camera.Position = w.CameraPos;
  camera.ApplyView();
  glDisable(GL_TEXTURE_2D);

  // The water fog covers the seabed, the pieces, the sharks, the water and the scales.
  const bool water = w.Params().HasWater == 1;
  if (water) {
    EnableWaterFog(v);
    if (!opaquePieces) DrawSeabed(v);
  }
  DrawTiles(v);
  // The pieces go to the rasteriser now; it shades them while the rest of the frame is sent.
  glFlush();
  if (water && opaquePieces) DrawSeabedBehind(v, early);
  if (skyBehind) DrawSkyBehind(v, early);
  DrawSharks(v);
  if (water) DrawWaterLayer(v);
  DrawScales(v);
  v.Scene.Fog.Enabled = 0;
  ApplyFog(v.Scene.Fog);

  DrawUnits(v);
  DrawBalls(v);
  DrawTeleport(v);
  DrawBonuses(v);
  DrawParticles(v);
  DrawDecor(v);
  DrawFlares(v);
  DrawHud(v);
  DrawFade(v);
  glFrontFace(GL_CW);
}
