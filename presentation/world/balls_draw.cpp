/*
 * Draws the thrown balls and the sharks, both lit from the player's position. DrawBalls lays down
 * all shadows first and then the models, while DrawSharks returns at once unless SharksShown
 * allows it and places each fish by SharkPosition and SharkAngle.
 */
#include "presentation/world/balls_draw.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

#include "presentation/view.h"
#include "presentation/world/unit_passes.h"

namespace {

TVec3 PlayerPos(TView& v) {
  // The clamp keeps an out-of-range player index inside the unit table.
  return v.World().Units[std::clamp(v.Form.PlayerUnit, 0, kUnitSlots - 1)].Pos;
}

const TKVOGL_Model* BallModel(const TView& v, int32_t kind) {
  return kind >= 1 && kind <= 7 ? &v.BallModels[kind] : nullptr;
}

} // namespace

void DrawBalls(TView& v) {
  TWorld& w = v.World();
  const TVec3 player = PlayerPos(v);
  const int32_t count = std::clamp(w.BallCount, 0, kMaxBalls);

  glDisable(GL_COLOR_MATERIAL);
  glEnable(GL_LIGHTING);
  PlaceLightsAt(v, player);
  glDisable(GL_LIGHTING);
  // Shadows write no depth, so they cannot hide the balls drawn after them.
  glDepthMask(GL_FALSE);
  for (int32_t i = 1; i <= count; ++i) {
    const TBall& b = w.Balls[i];
    glPushMatrix();
    const float h = 0.18f * b.Scale;
    DrawBlobShadow(v, b.Pos, Slot::BlobShadow, 0, h, h);
    glDepthMask(GL_FALSE);
    glPopMatrix();
  }

  glDepthMask(GL_TRUE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_LIGHTING);
  glEnable(GL_RESCALE_NORMAL);
  glEnable(GL_BLEND);
  for (int32_t i = 1; i <= count; ++i) {
    const TBall& b = w.Balls[i];
    glPushMatrix();
    PlaceLightsAt(v, player);
    glTranslatef(b.Pos.x, b.Pos.y, b.Pos.z);
    glRotatef(-90, 1, 0, 0);
    const float s = 0.005f * b.Scale;
    glScalef(s, s, s);
    const TKVOGL_Model* model = BallModel(v, b.Kind);
    CallModelInView(model);
    // The second, additive call brightens the model; normal blending returns before the next ball.
    glBlendFunc(GL_SRC_COLOR, GL_ONE);
    CallModelInView(model);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPopMatrix();
  }
  glDisable(GL_LIGHTING);
  glDisable(GL_RESCALE_NORMAL);
}

bool SharksShown(const TWorld& w) {
  return w.SharkAlarm != 0 && w.Params().HasWater != 0 && w.World6 != 1;
}

// A wobble of 0 puts the shark 0.5 beyond its Z, and a quarter turn moves that offset to X.
TVec3 SharkPosition(const TShark& s) {
  return {static_cast<float>(s.X + 0.5 * std::sin(s.Wobble)), -0.3f,
          static_cast<float>(s.Z + 0.5 * std::cos(s.Wobble))};
}

// Heading is in radians: heading 0 gives 90 degrees at wobble 0 and 71 at a quarter turn.
double SharkAngle(const TShark& s) {
  return s.Heading * 180 / M_PI - 19 * std::sin(s.Wobble) + 90;
}

void DrawSharks(TView& v) {
  TWorld& w = v.World();
  if (!SharksShown(w)) return;
  const TVec3 player = PlayerPos(v);
  glDisable(GL_COLOR_MATERIAL);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_RESCALE_NORMAL);
  for (int32_t k = 1; k < kSharkSlots; ++k) {
    const TShark& s = w.Sharks[k];
    glPushMatrix();
    glEnable(GL_LIGHTING);
    PlaceLightsAt(v, player);
    const TVec3 at = SharkPosition(s);
    glTranslatef(at.x, at.y, at.z);
    // Tips the z-up model upright first, so the next rotation about its own z turns it across the
    // water.
    glRotatef(-90, 1, 0, 0);
    glRotatef(static_cast<float>(SharkAngle(s)), 0, 0, 1);
    glScalef(0.001f, 0.001f, 0.001f);
    CallModelInView(&v.FishModel);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPopMatrix();
  }
  glDisable(GL_RESCALE_NORMAL);
}
