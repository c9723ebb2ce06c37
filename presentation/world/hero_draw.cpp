/*
 * Draws the player's creature: the head, then the blob shadows of head and body, then the body
 * segments. DrawHero pushes a matrix around the head and each shadow, while DrawSegment pushes its
 * own. The shadow and body loops skip the same hidden segments.
 */
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

#include "presentation/view.h"
#include "presentation/world/unit_passes.h"
#include "presentation/world/units_draw.h"

namespace {

constexpr double kDegrees = 180 / M_PI;

void DrawHead(TView& v, const TUnit& u, const TUnitBody& b, int32_t hero) {
  // The small scale below changes the length of the normals too; without rescaling the lighting
  // would come out wrong.
  glEnable(GL_RESCALE_NORMAL);
  glTranslatef(u.Pos.x, u.Pos.y + u.Anim / 135, u.Pos.z);
  glRotatef(-90, 1, 0, 0);
  glRotatef(static_cast<float>(u.Heading * kDegrees), 0, 0, 1);
  if (b.Tumble == 1) glRotatef(-70, 0, 1, 0);
  glScalef(0.005f, 0.005f, 0.005f);
  TKVOGL_Model* head = HeroHeadModel(v, hero, u.Anim);
  // HeroShown gates only the ordinary pass, so a shield glow can appear without the model under
  // it.
  if (HeroShown(b)) CallModel(head);
  glDisable(GL_LIGHTING);
  if (HeroShieldGlows(b)) {
    BeginGlowPass();
    CallModel(head);
    EndGlowPass();
  }
  glDisable(GL_RESCALE_NORMAL);
}

void DrawSegment(TView& v, const TUnit& u, const TUnitBody& b, const TBodySegment& s, bool bulged,
                 const TKVOGL_Model* ball) {
  glPushMatrix();
  glEnable(GL_LIGHTING);
  PlaceLightsAt(v, u.Pos);
  glEnable(GL_RESCALE_NORMAL);
  glTranslatef(s.Pos.x, s.Pos.y, s.Pos.z);
  glRotatef(-90, 1, 0, 0);
  // A bulged segment is 1.4 times as large: with Scale 0.5 the factor is 0.0035 instead of 0.0025.
  const float scale = (bulged ? 0.007f : 0.005f) * s.Scale;
  glScalef(scale, scale, scale);
  if (HeroShown(b)) CallModel(ball);
  glDisable(GL_LIGHTING);
  if (HeroShieldGlows(b)) {
    BeginGlowPass();
    CallModel(ball);
    EndGlowPass();
  }
  glDisable(GL_RESCALE_NORMAL);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glPopMatrix();
}

} // namespace

void DrawHero(TView& v) {
  TWorld& w = v.World();
  const int32_t player = std::clamp(v.Form.PlayerUnit, 0, kUnitSlots - 1);
  const TUnit& u = w.Units[player];
  const TUnitBody& b = w.Bodies[player];
  const int32_t hero = w.Hero;
  // Any other hero number gives a null model, which CallModel skips, so the segments stay undrawn.
  const TKVOGL_Model* ball = hero >= 1 && hero <= 7 ? &v.BallModels[hero] : nullptr;
  const int32_t segments = std::clamp(b.SegmentCount, 0, kMaxSegments);

  glPushMatrix();
  glDisable(GL_COLOR_MATERIAL);
  glEnable(GL_LIGHTING);
  PlaceLightsAt(v, u.Pos);
  if (w.ExitReached == 0)
    DrawHead(v, u, b, hero);
  else
    glDisable(GL_LIGHTING);
  glPopMatrix();

  const bool shadows = HeroShadowShown(b);
  glPushMatrix();
  DrawBlobShadow(v, u.Pos, Slot::Shadow, static_cast<float>(u.Heading * kDegrees - 90), 0.4f, 0.4f,
                 shadows);
  glPopMatrix();

  // Shadows get a loop of their own so that none is blended over a segment already drawn.
  for (int32_t k = 1; k <= segments; ++k) {
    if (SegmentHidden(k, b.SegmentCount, w.BulgePhase)) continue;
    const TBodySegment& s = b.Segment(k);
    const float h = (SegmentBulged(k, w.BulgePhase, w.BigBulge) ? 0.22f : 0.18f) * s.Scale;
    glPushMatrix();
    DrawBlobShadow(v, s.Pos, Slot::BlobShadow, 0, h, h, shadows);
    glPopMatrix();
  }
  glDepthMask(GL_TRUE);

  for (int32_t k = 1; k <= segments; ++k) {
    if (SegmentHidden(k, b.SegmentCount, w.BulgePhase)) continue;
    DrawSegment(v, u, b, b.Segment(k), SegmentBulged(k, w.BulgePhase, w.BigBulge), ball);
  }
}
