/*
 * Draws the overlay on top of a running level and runs the in-game menu as part of that drawing.
 * DrawHud lays down panels and pictures first, then the text lines from HudLines, and last the
 * menu when it is open. Text position and hit rectangle of a menu item come from the same
 * functions of its text length, so they stay together when an interface line changes. A click
 * takes effect at once through RunInGameItem, in the middle of the frame.
 */
#include "presentation/screens/hud.h"

#include <GL/gl.h>

#include "engine/delphi_math.h"
#include "game/damage.h"
#include "game/fade.h"
#include "game/saves.h"
#include "game/sound.h"
#include "game/world_lists.h"
#include "presentation/screens/menu.h"
#include "presentation/screens/screen_text.h"
#include "presentation/view.h"

namespace {

constexpr std::array<uint8_t, 3> kGreenA{72, 255, 122}, kGreenB{207, 255, 221};

// A texture slot of the form's table, 0 when the index lies outside it.
int32_t TextureAt(const Tvform& f, int32_t slot) {
  return slot >= 0 && slot < kTextureSlotCount ? f.Textures[static_cast<size_t>(slot)] : 0;
}

void DrawLine(TView& v, const THudLine& line) {
  // The text rule reads its colours from the form, so both must be set before each line is drawn.
  v.Form.TextColorA = line.ColourA;
  v.Form.TextColorB = line.ColourB;
  DrawTextRule(v, line.X, line.Y, kHudText, line.Text);
}

void DrawCornerPanels(TView& v) {
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(v.InsTexture));
  glColor4f(1, 0.8f, 0.7f, 1);
  v.Scene.DrawQuad800Inset(0, 0, 192, 80);
  glColor4f(0.7f, 0.8f, 1, 1);
  // The corners are given from the screen corner inward, so left exceeds right and the one panel
  // picture is turned to suit each corner.
  v.Scene.DrawQuad800Inset(800, 600, 608, 520);
  glColor4f(0.8f, 1, 0.7f, 1);
  v.Scene.DrawQuad800Inset(800, 0, 608, 80);
}

void DrawPicture(TView& v, int32_t texture, double l, double t, double r, double b) {
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  v.Scene.DrawQuad800Inset(l, t, r, b);
}

void DrawInGameMenu(TView& v) {
  Tvform& f = v.Form;
  const TMenuPointer p = ReadMenuPointer(v);
  DrawLine(v, {f.Line(0), 42.9, 18.7, kGreenA, kGreenB});
  for (TInGameItem item : {TInGameItem::Continue, TInGameItem::SaveAndExit, TInGameItem::EndGame}) {
    const std::string& text = f.Line(static_cast<int>(item));
    const bool hovered = Hovered(p, InGameItemRect(item, text.size()));
    // This tests only that the button is down and, unlike MenuClicks, does not wait for a fade.
    // The remaining items are still drawn after the action.
    if (hovered && f.MouseLeft == 1) RunInGameItem(v, item);
    const std::array<uint8_t, 3> colour =
        hovered ? std::array<uint8_t, 3>{255, 255, 255} : std::array<uint8_t, 3>{221, 221, 255};
    DrawLine(v, {text, InGameItemX(item, text.size()), InGameItemY(item), colour, colour});
  }
  // The text was drawn with the additive blending set in DrawHud; the pointer needs ordinary alpha
  // blending.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1, 1, 1, 1);
  DrawMenuPointer(v, p);
}

} // namespace

std::vector<THudLine> HudLines(const Tvform& f) {
  const TWorld& w = *f.World;
  const TUnitBody& body = w.Bodies[kPlayerUnit];
  std::vector<THudLine> lines = {
      {"x" + std::to_string(body.Lives), 6.1, -5.7, {255, 122, 72}, {255, 221, 207}},
      {std::to_string(Trunc(body.TimeLeft / 40.0)), 84.7, 62.0, {72, 122, 255}, {207, 221, 255}},
      {std::to_string(Trunc(w.Charge[kPlayerUnit] / 2.0)) + "%", 84.7, -5.7, kGreenA, kGreenB}};
  if (f.Paused == 1) lines.push_back({f.Line(0), 42.9, 27.7, kGreenA, kGreenB});
  return lines;
}

double InGameItemX(TInGameItem item, size_t n) {
  const double base = item == TInGameItem::Continue ? 49.0 : 48.9;
  return base - 2.5 * static_cast<double>(n) / 2.2;
}

double InGameItemY(TInGameItem item) {
  switch (item) {
  case TInGameItem::Continue:
    return 25.7;
  case TInGameItem::SaveAndExit:
    return 30.7;
  case TInGameItem::EndGame:
    break;
  }
  return 35.7;
}

TMenuRect InGameItemRect(TInGameItem item, size_t n) {
  const double x = InGameItemX(item, n), y = InGameItemY(item);
  // X and Y are percent of the width, so 8 converts both to virtual units. For Continue with 8
  // characters X is 39.91, which gives 319..471 across and 265..290 down. The 60 allows for the
  // text rule drawing the glyphs 62.4 units below Y.
  return {Trunc(8 * x), Trunc(8 * y + 60), Trunc(8 * x + 19.0 * static_cast<double>(n)),
          Trunc(8 * y + 85)};
}

void RunInGameItem(TView& v, TInGameItem item) {
  Tvform& f = v.Form;
  switch (item) {
  case TInGameItem::Continue:
    f.InGameMenu = 0;
    return;
  case TInGameItem::SaveAndExit:
    // A save that could not be written has been reported; the game goes on with the menu open.
    if (!SaveQuickSave(f)) return;
    f.FrontEndState = TFrontEndState::MainMenu;
    v.World().GameState = TGameState::FrontEnd;
    StartFade(f, {0, 0, 0, 1}, 0.05f);
    PlayClick(f);
    if (f.MusicOn == 1) PlayMusic(f, "gdata\\music\\Menu.");
    return;
  case TInGameItem::EndGame:
    // Cleared before KillHero, which therefore already finds a hero without lives.
    v.World().Bodies[kPlayerUnit].Lives = 0;
    KillHero(f, false);
    f.Paused = 0;
    f.InGameMenu = 0;
    return;
  }
}

void DrawHud(TView& v) {
  Tvform& f = v.Form;
  v.Scene.Camera.Fov = 90;
  v.Scene.Camera.ApplyProjection(v.Scene.Width, v.Scene.Height);
  glLoadIdentity();
  if (v.World().GameOver == 1) return;

  SetScreenDrawingState();
  // The top right panel swaps only left and right, which reverses its winding; with culling on, it
  // or the other two would vanish.
  glDisable(GL_CULL_FACE);
  DrawCornerPanels(v);

  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW); // the screen quads face the viewer whatever winding the last model left
  glColor4f(1, 1, 1, 1);
  if (f.Paused == 1) DrawPicture(v, v.MrTexture, 330, 250, 470, 350);
  if (f.InGameMenu == 1) DrawPicture(v, v.MrTexture, 280, 130, 520, 450);

  glColor4f(1, 1, 1, 1);
  DrawPicture(v, TextureAt(f, Slot::Portraits + v.World().Hero), 10, 10, 55, 55);
  DrawPicture(v, TextureAt(f, Slot::Timer), 745, 545, 790, 590);

  // Additive blending: black parts of the star and the font sheets add nothing, so they need no
  // alpha to look transparent.
  glBlendFunc(GL_SRC_COLOR, GL_ONE);
  DrawPicture(v, v.StarTexture, 754, 2, 799, 47);
  for (const THudLine& line : HudLines(f)) DrawLine(v, line);

  if (f.InGameMenu == 1) DrawInGameMenu(v);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
