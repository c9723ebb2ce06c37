/*
 * Draws effects as a line, a camera-facing square or both. DrawParticles and DrawFlares each hand
 * one of the world's lists to DrawEffects, which skips items far from the player, has
 * EffectLookFor turn each of the others into a TEffectLook, and passes that to DrawLine and
 * DrawBillboard. The matrix is restored after each effect, while blending, texturing and lighting
 * state carries over to the next.
 */
#include "presentation/world/effects_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/delphi_math.h"
#include "game/effects.h"
#include "game/random.h"
#include "presentation/view.h"
#include "presentation/world/view_volume.h"

namespace {

constexpr double kDegrees = 180 / M_PI;

double SparkleJitter() {
  return Random() * 0.025 - 0.0125;
}

TVec3 Scaled(const TVec3& v, float k) {
  return {v.x * k, v.y * k, v.z * k};
}

TColor4 WithAlpha(const TColor4& c, float a) {
  return {c.r, c.g, c.b, a};
}

// An effect wholly off the screen still sets every state it would have set, so that the next
// effects and passes find the same, but sends no geometry. Wide lines may reach a few pixels
// beyond their ends: the margin covers them.
constexpr double kEffectMargin = 0.05;

bool LineOffScreen(const TViewVolume& volume, const TEffect& e, const TEffectLook& look) {
  const TPoint3 from{e.Pos.x, e.Pos.y, e.Pos.z};
  const TPoint3 to{from[0] + look.LineEnd.x, from[1] + look.LineEnd.y, from[2] + look.LineEnd.z};
  return BoxOutside(volume,
                    {std::min(from[0], to[0]), std::min(from[1], to[1]), std::min(from[2], to[2])},
                    {std::max(from[0], to[0]), std::max(from[1], to[1]), std::max(from[2], to[2])},
                    kEffectMargin);
}

// However it turns, the billboard stays within half its diagonal of its centre.
bool BillboardOffScreen(const TViewVolume& volume, const TEffect& e, const TEffectLook& look) {
  const double r = std::fabs(look.Half) * M_SQRT2;
  return BoxOutside(volume, {e.Pos.x - r, e.Pos.y - r, e.Pos.z - r},
                    {e.Pos.x + r, e.Pos.y + r, e.Pos.z + r}, kEffectMargin);
}

void DrawLine(const TEffectLook& look, bool offScreen) {
  if (look.LineWidth > 0) glLineWidth(look.LineWidth);
  glBlendFunc(GL_SRC_ALPHA, look.LineAdditive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  if (offScreen) {
    glColor4fv(&look.LineTo.r); // the colour the line's last vertex leaves current
    return;
  }
  glBegin(GL_LINES);
  glColor4fv(&look.LineFrom.r);
  glVertex3f(0, 0, 0);
  glColor4fv(&look.LineTo.r);
  glVertex3f(look.LineEnd.x, look.LineEnd.y, look.LineEnd.z);
  glEnd();
}

void DrawBillboard(const TEffectList& list, const TEffect& e, const TEffectLook& look,
                   const float (&angles)[2], bool offScreen) {
  // GL applies the last rotation to the vertices first: the square spins about its own z axis,
  // then tilts by the elevation, then turns about the vertical. Another order would tip the spin
  // axis away from the camera.
  glRotatef(static_cast<float>(-angles[1] * kDegrees), 0, 1, 0);
  glRotatef(static_cast<float>(-angles[0] * kDegrees), 1, 0, 0);
  glRotatef(static_cast<float>(-e.Spin.x * kDegrees), 0, 0, 1);
  glDepthMask(GL_FALSE);
  glEnable(GL_TEXTURE_2D);
  // A number outside the list's textures binds texture 0 instead of reading past the array.
  const bool known = look.Texture >= 0 && look.Texture < kEffectTextureCount;
  glBindTexture(GL_TEXTURE_2D, known ? static_cast<GLuint>(list.Textures[look.Texture]) : 0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glBlendFunc(GL_SRC_ALPHA, look.Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  glColor4fv(&look.Color.r);
  glEnable(GL_BLEND);
  if (offScreen)
    glTexCoord2f(0, 1); // what the quad's last vertex leaves current
  else
    DrawBillboardQuad(-look.Half, -look.Half, look.Half, look.Half);
  glDepthMask(GL_TRUE);
}

} // namespace

bool EffectInDrawRange(const TVec3& player, const TVec3& pos) {
  // The limit grows with the player's height in whole steps: at y = 2.7 it is 17, so an effect at
  // distance 16.9 is drawn and one at exactly 17 is not.
  return static_cast<double>(Trunc(player.y)) + 15 > Distance(player, pos);
}

TEffectLook EffectLookFor(TEffect& e, int32_t screenWidth, double (*jitter)()) {
  TEffectLook look;
  // Copied before any fading: the cases using c see the alpha as stored, those passing e.Color the
  // freshly faded one.
  const TColor4 c = e.Color;
  auto billboard = [&](int32_t texture, bool additive, const TColor4& colour, float half) {
    look.HasBillboard = true;
    look.Texture = texture;
    look.Additive = additive;
    look.Color = colour;
    look.Half = half;
  };
  auto line = [&](float width, bool additive, const TVec3& end, const TColor4& from,
                  const TColor4& to) {
    look.HasLine = true;
    look.LineWidth = width;
    look.LineAdditive = additive;
    look.LineEnd = end;
    look.LineFrom = from;
    look.LineTo = to;
  };
  switch (e.Kind) {
  case TEffectKind::Glow:
  case TEffectKind::Smoke:
  case TEffectKind::Ring:
    e.Color.a = EffectFadeAlpha(e);
    billboard(e.Kind == TEffectKind::Glow    ? 1
              : e.Kind == TEffectKind::Smoke ? 2
                                             : 6,
              e.Kind != TEffectKind::Smoke, e.Color, e.Size);
    break;
  case TEffectKind::Rain:
    // The streak starts clear at the effect and gains its colour towards the lower end, slanted by
    // the horizontal velocity: Size 0.5 and Vel.x 0.2 end it at x 0.1, y -0.5.
    line(static_cast<float>(screenWidth * 0.002625), false,
         {e.Size * e.Vel.x, -e.Size, e.Size * e.Vel.z}, WithAlpha(c, 0), c);
    break;
  case TEffectKind::Snow:
    billboard(Trunc(e.Extra) + 2, false, c, e.Size);
    break;
  case TEffectKind::Sparkle: {
    // Separate statements fix the call order; calls placed inside the braces below would run red
    // first.
    const float jb = static_cast<float>(jitter());
    const float jg = static_cast<float>(jitter());
    const float jr = static_cast<float>(jitter());
    billboard(1, true, {c.r + jr, c.g + jg, c.b + jb, 1}, e.Size);
    break;
  }
  case TEffectKind::CactusShot:
  case TEffectKind::BigCactusShot:
    line(0, false, Scaled(e.Vel, -1.2f), {0, 0, 0, 1}, {0, 0, 0, 0});
    e.Color.a = EffectFadeAlpha(e);
    billboard(1, true, e.Color, e.Size);
    break;
  case TEffectKind::RobotLaser:
  case TEffectKind::TurretLaser: {
    const double k = e.Kind == TEffectKind::RobotLaser ? 0.0045 : 0.00575;
    line(static_cast<float>(screenWidth * k), true, Scaled(e.Vel, -3.8f), c, WithAlpha(c, 0));
    // The glow takes a fifth of the laser's alpha, 0.5 becoming 0.1.
    billboard(1, true, WithAlpha(c, 0.2f * c.a), 3 * e.Size);
    break;
  }
  default:
    break;
  }
  return look;
}

// The vertex order matters to DrawBillboard: its off-screen branch sets the texture coordinates of
// the last corner here, so the two must change together.
void DrawBillboardQuad(float x1, float y1, float x2, float y2) {
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex3f(x1, y1, 0);
  glTexCoord2f(1, 0);
  glVertex3f(x2, y1, 0);
  glTexCoord2f(1, 1);
  glVertex3f(x2, y2, 0);
  glTexCoord2f(0, 1);
  glVertex3f(x1, y2, 0);
  glEnd();
}

void DrawEffects(TView& v, TEffectList& list, const TVec3& camera) {
  TWorld& w = v.World();
  const int32_t player = std::clamp(v.Form.PlayerUnit, 0, kUnitSlots - 1);
  const TVec3 playerPos = w.Units[player].Pos;
  const int32_t count = std::min(list.Count, kMaxEffects);
  // Read once, before any effect moves the matrix, so the off-screen tests can compare world
  // positions.
  const TViewVolume volume = CurrentViewVolume();
  // Kept from the previous effect where the direction leaves an angle unset.
  float angles[2] = {0, 0};
  for (int32_t i = 1; i <= count; ++i) {
    TEffect& e = list.Items[i];
    if (!EffectInDrawRange(playerPos, e.Pos)) continue;
    glPushMatrix();
    DirectionAngles(e.Pos, camera, angles);
    // Needed for off-screen effects too, since it stores the faded alpha and draws the sparkle's
    // random numbers.
    const TEffectLook look = EffectLookFor(e, v.ScreenWidth, SparkleJitter);
    if (look.HasLine || look.HasBillboard) glTranslatef(e.Pos.x, e.Pos.y, e.Pos.z);
    // The line comes before the square, whose rotations stay on the matrix and would turn a line
    // given in world axes.
    if (look.HasLine) DrawLine(look, LineOffScreen(volume, e, look));
    if (look.HasBillboard)
      DrawBillboard(list, e, look, angles, BillboardOffScreen(volume, e, look));
    glPopMatrix();
  }
}

namespace {
TVec3 CameraPoint(const TView& v) {
  const TVec4d& p = v.Scene.Camera.Position;
  return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}
} // namespace

void DrawParticles(TView& v) {
  DrawEffects(v, v.World().Effects, CameraPoint(v));
}

// Flares show through whatever stands before them. The depth test stays off afterwards, so a later
// pass that needs it must turn it on itself.
void DrawFlares(TView& v) {
  glDisable(GL_DEPTH_TEST);
  DrawEffects(v, v.World().Flares, CameraPoint(v));
}
