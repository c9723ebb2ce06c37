#include "presentation/screens/editor.h"

#include <GL/gl.h>

#include <array>

#include "game/levels.h"
#include "game/virtual_keys.h"
#include "presentation/draw_helpers.h"
#include "presentation/screens/editor_rules.h"
#include "presentation/screens/screen_text.h"
#include "presentation/view.h"
#include "presentation/world/balls_draw.h"
#include "presentation/world/effects_draw.h"
#include "presentation/world/game_view.h"
#include "presentation/world/units_draw.h"
#include "presentation/world/water.h"

namespace {

// The cursor text sits where the game shows the lives, in the lives text's colours.
constexpr double kTextX = 6.1, kTextY = -5.7; // drawn with the HUD's text sizes
constexpr std::array<uint8_t, 3> kShadowColour{255, 122, 72}, kFillColour{255, 221, 207};

bool InEditor(TView& v) {
  return v.World().GameState == TGameState::LevelEditor;
}

// Where no pointer is known it lies off the screen, touching no edge.
void ReadPointer(TView& v, int& x, int& y) {
  x = y = -1;
  if (v.MousePosition) v.MousePosition(x, y);
}

void BindTexture(int32_t name) {
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(name));
}

void FogOff(TView& v) {
  v.Scene.Fog.Enabled = 0;
  ApplyFog(v.Scene.Fog);
}

void Colour(const std::array<uint8_t, 3>& c, double scale) {
  glColor4d(c[0] / 255.0 * scale, c[1] / 255.0 * scale, c[2] / 255.0 * scale, 1);
}

} // namespace

void UpdateEditorCamera(TView& v) {
  UpdateWaterDrift(v);
  int x, y;
  ReadPointer(v, x, y);
  StepEditorCamera(v.Form, x, y, v.Scene.Width, v.Scene.Height);
}

void DrawEditorView(TView& v) {
  TWorld& w = v.World();
  TKVOGL_Camera& cam = v.Scene.Camera;
  const int32_t width = v.Scene.Width, height = v.Scene.Height;

  glEnable(GL_DEPTH_TEST);
  cam.LookMode = 1;
  cam.Fov = 90;
  cam.ApplyProjection(width, height);
  cam.Position = {0, 0, 0, 1};
  cam.Rotation = w.CameraRot;
  FogOff(v);

  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_LIGHTING);
  glLoadIdentity();
  cam.ApplyView();

  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  cam.Fov = 90;
  cam.ApplyProjection(width, height);
  glLoadIdentity();
  if (v.Form.Textures[Slot::Sky] != 0) DrawBackdrop(v);

  // The whole world keeps the 90-degree view.
  cam.Position = w.CameraPos;
  glLoadIdentity();
  cam.ApplyView();

  glDisable(GL_TEXTURE_2D);
  if (w.Params().HasWater == 1) EnableWaterFog(v);
  DrawSeabed(v);
  DrawTiles(v);
  DrawSharks(v);
  DrawWaterLayer(v);

  // The depth buffer now holds the seabed, the board, the sharks and the water.
  int x, y;
  ReadPointer(v, x, y);
  v.Form.EditorCursor = v.Scene.ScreenToWorld(x, y);

  DrawScales(v);
  FogOff(v);
  DrawUnits(v);
  DrawBalls(v);
  DrawTeleport(v);
  DrawBonuses(v);
  DrawParticles(v);
  DrawDecor(v);
  DrawFlares(v);
  DrawEditorInfo(v);

  glFrontFace(GL_CW);
}

void DrawEditorInfo(TView& v) {
  Tvform& f = v.Form;
  const int32_t width = v.Scene.Width, height = v.Scene.Height;
  const std::string text = EditorInfoText(f.EditorCursor);

  v.Scene.Camera.Fov = 90;
  v.Scene.Camera.ApplyProjection(width, height);
  glLoadIdentity();
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  // The world passes leave culling on with the last model's winding; the overlay faces the screen.
  glDisable(GL_CULL_FACE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  // The chosen hero's portrait; a hero number outside the table shows an untextured square.
  const int64_t portrait = int64_t{Slot::Portraits} + v.World().Hero;
  const bool known = portrait >= 0 && portrait < kTextureSlotCount;
  BindTexture(known ? f.Textures[static_cast<size_t>(portrait)] : 0);
  glColor4d(1, 1, 1, 1);
  v.Scene.DrawQuad800Inset(10, 10, 55, 55);

  f.TextColorA = kShadowColour;
  f.TextColorB = kFillColour;
  const TTextPlacement at = TextRulePlacement(width, height, kTextX, kTextY, kHudText);
  const TPixelRect& rect = at.Rect;
  const int32_t spacing = at.Spacing;

  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR); // darkens the frame under the glyphs
  Colour(f.TextColorA, 0.5);
  BindTexture(v.FontRTexture);
  v.Scene.DrawText(rect, text, spacing);

  glBlendFunc(GL_SRC_COLOR, GL_ONE);
  Colour(f.TextColorB, 1);
  BindTexture(v.Font2Texture);
  v.Scene.DrawText(rect, text, spacing);

  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void EditorKeyDown(TView& v, uint16_t key) {
  if (!InEditor(v)) return;
  // F5, F6 and F7 belong to the tool window, which the program does not have.
  if (key == Vk::F3) StartNewGame(v.Form);
}

void EditorKeyPress(TView& v, uint8_t key) {
  if (InEditor(v)) EditorCharacter(v.Form, key);
}

void EditorMouseDown(TView& v, TButton button) {
  if (InEditor(v)) EditorClick(v.World(), v.EditorTools, button, v.Form.EditorCursor);
}
