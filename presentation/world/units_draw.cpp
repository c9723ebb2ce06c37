/*
 * Draws the world's units, choosing for each enemy kind a model, scale, angle and shadow.
 * DrawUnits sets the day lights once, walks the unit slots and wraps each shown unit in its own
 * matrix push and pop. DrawEnemy takes the placement from UnitLookFor and the model from
 * UnitModel, then draws the lit body, a glow on invulnerable units other than the boss, and the
 * shadow. The hero and segment tests only read state to decide what is visible.
 */
#include "presentation/world/units_draw.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

#include "engine/delphi_math.h"
#include "presentation/view.h"
#include "presentation/world/unit_passes.h"

namespace {

constexpr double kDegrees = 180 / M_PI;

namespace Kind {
constexpr int32_t Hero = 1, Phone = 2, Disk = 3, PhoneB = 7, Robot = 12, Turret = 13, Boss = 14;
}

// A frame of a model table, nullptr outside it.
template <size_t N> TKVOGL_Model* Frame(TKVOGL_Model (&table)[N], float anim) {
  // N follows the table's size, so a frame past the end gives nullptr, which draws nothing: in a
  // table of 10, anim 9.9 is frame 9 and 10.0 is none.
  const int32_t f = Trunc(anim);
  return f >= 0 && f < static_cast<int32_t>(N) ? &table[f] : nullptr;
}

void RadarPass(TView& v, const TUnit& u) {
  glPushMatrix();
  glRotatef(u.Anim, 0, 0, 1);
  CallModelInView(&v.RadarModel);
  glPopMatrix();
}

// The body with what belongs to it, lit.
void DrawEnemyModel(TView& v, const TUnit& u, TKVOGL_Model* model) {
  if (u.Kind == Kind::Boss) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  CallModelInView(model);
  if (u.Kind == Kind::Disk) {
    // The same model is drawn again, added on top with generated texture coordinates; these go off
    // afterwards so that later models use their own.
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glEnable(GL_TEXTURE_GEN_R);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_COLOR, GL_ONE);
    CallModelInView(model);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_GEN_R);
  } else if (u.Kind == Kind::Robot || u.Kind == Kind::Turret) {
    RadarPass(v, u);
  } else if (u.Kind == Kind::Boss) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glPushMatrix();
    glRotatef(u.Anim, 0, 0, 1);
    // The two domes turn in opposite directions. With depth writes off neither hides the other,
    // and they must go back on for the units drawn next.
    glDepthMask(GL_FALSE);
    CallModelInView(&v.DomeModel);
    glPopMatrix();
    glRotatef(-u.Anim, 0, 0, 1);
    CallModelInView(&v.DomeModel);
    glDepthMask(GL_TRUE);
  }
}

void DrawEnemy(TView& v, int32_t i) {
  const TUnit& u = v.World().Units[i];
  const TUnitLook look = UnitLookFor(u.Kind);
  if (!look.Drawn) return;
  TKVOGL_Model* model = UnitModel(v, u);

  glEnable(GL_LIGHTING);
  // The lights go in before the unit's own transform, since GL fixes a light's position by the
  // modelview current at that moment.
  PlaceLightsAt(v, u.Pos);
  // The model is scaled far below 1, which would otherwise leave the lit normals with the wrong
  // length.
  glEnable(GL_RESCALE_NORMAL);
  glTranslatef(u.Pos.x, u.Pos.y + look.Lift, u.Pos.z);
  glRotatef(-90, 1, 0, 0);
  glRotatef(static_cast<float>(UnitModelAngle(look, u)), 0, 0, 1);
  glScalef(look.Scale, look.Scale, look.Scale);
  DrawEnemyModel(v, u, model);

  glDisable(GL_LIGHTING);
  if (u.Kind != Kind::Boss && v.World().Bodies[i].Invulnerability > 0) {
    BeginGlowPass();
    CallModelInView(model);
    if (u.Kind == Kind::Robot || u.Kind == Kind::Turret) RadarPass(v, u);
    EndGlowPass();
  }
  glDisable(GL_RESCALE_NORMAL);
  // Drops the model's transform for the shadow, and pushes again so that the pop in DrawUnits
  // still has a match.
  glPopMatrix();
  glPushMatrix();

  const float angle = static_cast<float>(u.Heading * kDegrees + 90);
  DrawBlobShadow(v, u.Pos, look.ShadowSlot, angle, look.ShadowX, look.ShadowY);
  if (u.Kind == Kind::Boss) {
    // The boss's shadow is multiplied on twice and so comes out darker; the matrix is restored
    // first so that both start from the same place.
    glPopMatrix();
    glPushMatrix();
    DrawBlobShadow(v, u.Pos, look.ShadowSlot, angle, look.ShadowX, look.ShadowY);
  }
}

} // namespace

bool UnitShown(const TWorld& w, int32_t i, int32_t player) {
  const TUnit& u = w.Units[i];
  if (u.Active != 1 || u.Alive != 1) return false;
  if (w.GameState == TGameState::LevelEditor) return true;
  const TVec3& p = w.Units[player].Pos;
  return static_cast<double>(Trunc(p.y)) + 15 > Distance(u.Pos, p);
}

TUnitLook UnitLookFor(int32_t kind) {
  constexpr float kLift = 0.1f;
  TUnitLook look{true, kLift, TUnitAngle::HeadingPlus90, 0.0045f, Slot::BlobShadow, 0.6f, 0.55f};
  switch (kind) {
  case Kind::Phone:
  case Kind::PhoneB:
    look.ShadowSlot = Slot::PhoneShadow;
    break;
  case Kind::Disk:
    look.Angle = TUnitAngle::Anim;
    look.Scale = 0.0035f;
    look.ShadowX = 0.4f;
    look.ShadowY = 0.5f;
    break;
  case 4:
  case 5:
  case 6:
    look.Lift = -0.05f;
    look.Scale = 0.0025f;
    look.ShadowX = look.ShadowY = 0.45f;
    break;
  case 8:
  case 9:
    break;
  case 10:
  case 11:
    look.Angle = TUnitAngle::Heading;
    break;
  case Kind::Robot:
  case Kind::Turret:
    look.Angle = TUnitAngle::Heading;
    look.Scale = 0.0035f;
    break;
  case Kind::Boss:
    look.Angle = TUnitAngle::Heading;
    look.Scale = 0.006f;
    look.ShadowX = look.ShadowY = 1.2f;
    break;
  default:
    // Any other kind, the hero's included, gets Drawn false, and DrawEnemy returns before touching
    // the matrix.
    return {};
  }
  return look;
}

double UnitModelAngle(const TUnitLook& look, const TUnit& u) {
  switch (look.Angle) {
  case TUnitAngle::HeadingPlus90:
    return u.Heading * kDegrees + 90;
  case TUnitAngle::Heading:
    return u.Heading * kDegrees;
  case TUnitAngle::Anim:
    return u.Anim;
  }
  return 0;
}

TKVOGL_Model* UnitModel(TView& v, const TUnit& u) {
  switch (u.Kind) {
  case Kind::Phone:
    return Frame(v.PhoneModelsA, u.Anim);
  case Kind::PhoneB:
    return Frame(v.PhoneModelsB, u.Anim);
  case Kind::Disk:
    return &v.DiskModel;
  case 4:
  case 5:
  case 6:
    return Frame(v.KolModels[u.Kind], u.Anim);
  case 8:
  case 9:
  case 10:
  case 11:
    return &v.KindModels[u.Kind];
  case Kind::Robot:
    return &v.RobotModel;
  case Kind::Turret:
    return &v.TurretModel;
  case Kind::Boss:
    return &v.BossModel;
  default:
    return nullptr;
  }
}

bool HeroShown(const TUnitBody& b) {
  // With Invulnerability 3.7 the whole part is 3, so the body is hidden unless it tumbles or is
  // shielded; at 2.9 it shows.
  return b.Tumble == 1 || Trunc(b.Invulnerability) % 2 == 0 || b.Shield == 1;
}

bool HeroShieldGlows(const TUnitBody& b) {
  return b.Tumble == 0 && b.Shield == 1 && Trunc(b.Invulnerability) % 2 != 0;
}

bool HeroShadowShown(const TUnitBody& b) {
  // The shield does not count here, so a shielded body on an odd value glows but has no shadow
  // unless it tumbles.
  return b.Tumble == 1 || Trunc(b.Invulnerability) % 2 == 0;
}

bool SegmentBulged(int32_t k, float bulgePhase, uint8_t bigBulge) {
  const int32_t b = Trunc(bulgePhase);
  // At phase 4.6 segment 4 bulges, and a big bulge takes segment 5 as well.
  return k == b || (bigBulge == 1 && k - 1 == b);
}

bool SegmentHidden(int32_t k, int32_t segmentCount, float bulgePhase) {
  return static_cast<float>(segmentCount) > bulgePhase && k == segmentCount;
}

TKVOGL_Model* HeroHeadModel(TView& v, int32_t hero, float anim) {
  if (hero < 1 || hero > 7) return nullptr;
  return Frame(v.HeroModels[hero], anim);
}

void DrawUnits(TView& v) {
  TWorld& w = v.World();
  SetDayLights(v);
  glColor4f(1, 1, 1, 1);
  // Both the player's slot and the unit count are held inside the array, as they index Units
  // directly.
  const int32_t player = std::clamp(v.Form.PlayerUnit, 0, kUnitSlots - 1);
  const int32_t count = std::min(w.UnitCount, kUnitSlots - 1);
  for (int32_t i = 1; i <= count; ++i) {
    if (!UnitShown(w, i, player)) continue;
    glPushMatrix();
    if (w.Units[i].Kind == Kind::Hero)
      DrawHero(v);
    else
      DrawEnemy(v, i);
    glPopMatrix();
  }
}
