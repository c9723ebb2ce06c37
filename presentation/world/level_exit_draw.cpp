// The level exit: the scales with their needle and the teleport with its sinking, pulsing door.

#include <GL/gl.h>

#include "game/levels.h"
#include "presentation/draw_helpers.h"
#include "presentation/view.h"
#include "presentation/world/game_view.h"
#include "presentation/world/world_draw_helpers.h"

namespace {

// Both lights beside the player creature; their colours stay as they were.
void LightsByPlayer(TView& v) {
  const TVec3& p = v.World().Units[v.Form.PlayerUnit].Pos;
  v.Scene.Light0.Position = {p.x - 5.0, p.y + 5.0, p.z - 5.0, 1};
  v.Scene.Light1.Position = {p.x + 10.0, p.y + 3.0, p.z + 10.0, 1};
  v.Scene.Light0.ApplyLight();
  v.Scene.Light1.ApplyLight();
}

void ModelTransformAt(const TVec3& pos) {
  glTranslatef(pos.x, pos.y, pos.z);
  glRotatef(-90, 1, 0, 0);
  glScalef(0.005f, 0.005f, 0.005f);
}

// Pushes the matrix and places a lit model at pos, its lights by the player.
void BeginLitModelAt(TView& v, const TVec3& pos) {
  glPushMatrix();
  glDisable(GL_COLOR_MATERIAL);
  glEnable(GL_LIGHTING);
  LightsByPlayer(v);
  glEnable(GL_RESCALE_NORMAL);
  ModelTransformAt(pos);
}

} // namespace

void DrawScales(TView& v) {
  const TWorld& w = v.World();
  const TVec3& pos = w.Params().ScalesPos;
  if (!NearPlayer(v, pos)) return;
  BeginLitModelAt(v, pos);
  CallModel(w.Level == kLastLevel ? v.Scales2Model : v.ScalesModel);
  // 0.025 world units up per needle step.
  glTranslatef(0, 0, w.ScalesNeedle * 5.0f);
  CallModel(v.NeedleModel);
  glDisable(GL_LIGHTING);
  glDisable(GL_RESCALE_NORMAL);
  glPopMatrix();
}

// Blending is on from the tile pass.
void DrawTeleport(TView& v) {
  const TWorld& w = v.World();
  const TVec3& pos = w.Params().TeleportPos;
  if (!NearPlayer(v, pos)) return;
  BeginLitModelAt(v, pos);
  CallModel(v.TeleportModel);
  // The door sinks 0.03 world units per counter step.
  glTranslatef(0, 0, -6.0f * w.TeleportCounter);
  glDisable(GL_LIGHTING);
  CallModel(v.TeleportDoorModel);

  glBlendFunc(GL_SRC_COLOR, GL_ONE);
  glEnable(GL_COLOR_MATERIAL);
  const float c = TeleportPulse(v.Form.TeleportCycle);
  glColor4f(c, c, c, 1);
  CallModel(v.TeleportDoorModel);

  // The glass shell, reflecting, at the sunk door's position.
  SetSphereMapping(true);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glRotatef(90, 0, 0, 1);
  glMatrixMode(GL_MODELVIEW);
  glColor4f(0.2f, 0.2f, 0.5f, 1);
  CallModel(v.WorldModels[0]);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  SetSphereMapping(false);

  glDisable(GL_COLOR_MATERIAL);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_LIGHTING);
  glDisable(GL_RESCALE_NORMAL);
  glPopMatrix();
}
