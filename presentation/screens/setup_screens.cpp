/*
 * Draws and steps the hero, difficulty and level screens that lead into a game. For each button or
 * entry, a draw function tests the pointer, carries out a click at once and then draws the item,
 * so input is handled inside drawing. Picking a level leads to hero selection, then to difficulty,
 * which starts the game. The portrait is driven by a pair: the arrows change HeroWanted, and
 * UpdateHeroSelect fades through FrontEndValue until HeroShown can follow. MenuSlide moves the
 * pieces of every screen here.
 */
#include "presentation/screens/setup_screens.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/delphi_math.h"
#include "game/fade.h"
#include "game/levels.h"
#include "game/random.h"
#include "game/saves.h"
#include "game/short_string.h"
#include "game/sound.h"
#include "platform/byte_file.h"
#include "platform/data_path.h"
#include "presentation/draw_helpers.h"
#include "presentation/screens/menu.h"
#include "presentation/screens/screen_text.h"
#include "presentation/view.h"

namespace {

using TRgb = std::array<uint8_t, 3>;

// A slot outside the table gives 0, GL's default texture name, instead of a read past the array.
int32_t TextureAt(const Tvform& f, int32_t slot) {
  return slot >= 0 && slot < kTextureSlotCount ? f.Textures[static_cast<size_t>(slot)] : 0;
}

bool KnownHero(int32_t hero) {
  return hero >= 1 && hero <= 7;
}

// Buttons add this to pixels, entries to text coordinates where one unit is 8 pixels, so at a
// MenuSlide of 0.5 a button moves 50 pixels and an entry 400.
double Slide(const Tvform& f) {
  return 100.0 * f.MenuSlide;
}

void BeginScreen(TView& v) {
  SetScreenDrawingState();
  DrawMenuBackground(v, -80, 680);
}

void EndScreen(TView& v, const TMenuPointer& p) {
  // The text before this can leave additive blending and a tint behind; the pointer needs plain
  // alpha and white.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1, 1, 1, 1);
  DrawMenuPointer(v, p);
}

void DrawTitle(TView& v, int32_t texture) {
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  const TMenuRect& r = kSetupTitleRect;
  v.Scene.DrawQuad800Inset(r.Left, r.Top, r.Right, r.Bottom);
}

// A picture button in the hovered or the normal colour, fading in with the slide.
void DrawButton(TView& v, int32_t texture, bool hovered, double l, double t, double r, double b) {
  // Alpha reaches 0 at a slide of about 0.45; beyond that it is negative and GL clamps it.
  const float alpha = 1 - 2.2f * v.Form.MenuSlide;
  const TMenuTint& tint = hovered ? kHoveredTint : kNormalTint;
  glColor4f(tint.R, tint.G, tint.B, alpha);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  v.Scene.DrawQuad800Inset(l, t, r, b);
}

// Disabled is tested before hovered, so a disabled entry stays reddish even under the pointer. The
// form keeps the colours set here after the call.
void DrawEntry(TView& v, const TTextEntry& e, const std::string& text, bool enabled, bool hovered) {
  Tvform& f = v.Form;
  if (!enabled) {
    f.TextColorA = {255, 122, 122};
    f.TextColorB = {255, 221, 221};
  } else if (hovered) {
    f.TextColorA = f.TextColorB = {255, 255, 255};
  } else {
    f.TextColorA = {122, 122, 255};
    f.TextColorB = {221, 221, 255};
  }
  DrawTextRule(v, e.X, e.Y, kScreenText, text);
}

std::string LevelEntryText(const Tvform& f, int32_t n) {
  return f.Line(15) + " " + std::to_string(n);
}

// Turns text coordinates into picture pixels in a box 25 high: y 20.5 gives 224 to 249.
TMenuRect TextHit(double x1, double x2, double y) {
  return {Trunc(8 * x1), Trunc(8 * y + 60), Trunc(8 * x2), Trunc(8 * y + 85)};
}

std::string NameLine(const Tvform& f) {
  return " " + FromShortString(f.World->PlayerName) + "_";
}

void DrawNameLine(TView& v, double r) {
  Tvform& f = v.Form;
  const double x = NameLineX(f);
  f.TextColorA = {255, 122, 122};
  f.TextColorB = {255, 221, 221};
  DrawTextRule(v, x, 54.7, kScreenText, f.Line(9));

  // A length byte and at most 255 characters fit exactly in 256 bytes.
  uint8_t label[256];
  ToShortString(label, f.Line(9));
  // The name starts at the label's own x, so a blank made from the label goes in front to push it
  // past the label.
  const std::string name = BlankLike(label) + NameLine(f);
  f.TextColorA = {72, 122, 255};
  f.TextColorB = {221, 221, 255};
  const TTextPlacement at = TextRulePlacement(v.Scene.Width, v.Scene.Height, x, 54.7, kScreenText);
  DrawTextLayer(v, at, v.FontRTexture, f.TextColorA, 1, name);
  DrawTextLayer(v, at, v.FontRTexture, f.TextColorA, r, name);
  DrawTextLayer(v, at, v.Font2Texture, f.TextColorB, 1, name);
}

} // namespace

// Label and name are centred as one text, so the whole line shifts as the name grows.
double NameLineX(const Tvform& f) {
  return CentredTextX(f.Line(9).size() + NameLine(f).size(), 2);
}

void StepWantedHero(Tvform& f, int32_t step) {
  // While a portrait change is under way the click is ignored without a sound, so a held button
  // cannot run ahead of the picture.
  if (f.HeroShown == f.HeroWanted) {
    PlayClick(f);
    f.HeroWanted += step;
  }
  if (f.HeroWanted < 1) f.HeroWanted = 7;
  if (f.HeroWanted > 7) f.HeroWanted = 1;
}

void ConfirmHero(TView& v) {
  Tvform& f = v.Form;
  TWorld& w = v.World();
  PlayClick(f);
  if (!KnownHero(f.HeroShown)) return;
  w.Hero = f.HeroShown;
  // The first byte is the length, so 0 means that no name was entered.
  if (w.PlayerName[0] == 0) ToShortString(w.PlayerName, f.Line(4));
  StartFade(f, {0, 0, 0, 1}, 0.06f);
  f.FrontEndState = TFrontEndState::Difficulty;
}

// Buttons are 50 high with a gap of 5: difficulty 1 spans 355 to 405.
TMenuRect DifficultyRect(int32_t difficulty) {
  const int32_t top = 300 + 55 * difficulty;
  return {300, top, 500, top + 50};
}

void ChooseDifficulty(TView& v, int32_t difficulty) {
  Tvform& f = v.Form;
  PlayClick(f);
  if (!KnownHero(f.HeroShown)) return;
  v.World().Difficulty = difficulty;
  if (f.ContinueMode == 1)
    StartChosenLevel(f);
  else
    StartNewGame(f);
}

TTextEntry LevelEntry(const Tvform& f, int32_t n) {
  // Half the text's width: seven characters give about 9.86, so entry 1 at rest runs from 25.14 to
  // 44.86.
  const double half = static_cast<double>(LevelEntryText(f, n).size()) * 3.1 / 2.2;
  const bool left = n % 2 == 1;
  // Odd levels stand left and even ones right, and the slide drives the two columns apart.
  const double t = left ? 35 : 65, shift = left ? -Slide(f) : Slide(f);
  // The integer division puts a pair on one row: levels 1 and 2 at 20.5, 3 and 4 at 26.
  const double y = ((n + 1) / 2) * 5.5 + 15;
  const double x1 = t - half + shift, x2 = t + half + shift;
  return {x1, y, TextHit(x1, x2, y)};
}

bool LevelEntryEnabled(const Tvform& f, int32_t n) {
  return LevelTableEntry(n) == 1 && n <= f.Scores.BestLevel;
}

void ChooseLevel(TView& v, int32_t n) {
  Tvform& f = v.Form;
  f.ChosenLevel = n;
  f.FrontEndState = TFrontEndState::HeroSelection;
  // Both hero fields get the same value, so no portrait change is pending when the hero screen
  // opens.
  f.HeroShown = 1;
  f.HeroWanted = 1;
  ToShortString(v.World().PlayerName, f.Line(4));
}

TTextEntry SavedGameEntry(const Tvform& f) {
  const double n = static_cast<double>(f.Line(16).size());
  const double x1 = 50 - n * 3.1 / 2.3, y = 60 + Slide(f);
  return {x1, y, TextHit(x1, 50 + n * 3.1 / 2.2, y)};
}

bool SavedGameExists(const Tvform& f) {
  return FileExists(ResolveDataPath(f.ExeDir, kQuickSaveFile));
}

void LoadSavedGame(TView& v) {
  Tvform& f = v.Form;
  // A save that cannot be used counts as none: the screen stays as it is, with no loading
  // picture flashing up while the button is held, and one message for the press. The file stays.
  auto probe = std::make_unique<TWorld>();
  const std::string path = ResolveDataPath(f.ExeDir, kQuickSaveFile);
  if (!ReadWorldRecord(*probe, path)) {
    if (!v.SavedGameRefused && f.Services.ShowMessage)
      f.Services.ShowMessage("The saved game \"" + path +
                             "\" cannot be read; it is kept as it is.");
    v.SavedGameRefused = true;
    return;
  }
  DrawLoadingScreen(v, 0);
  // The file is read again here, now for the game itself; if that fails, the pause, menu and fade
  // are left alone.
  if (!LoadQuickSave(f)) return;
  f.Paused = 0;
  f.InGameMenu = 0;
  StartFade(f, {0, 0, 0, 1}, 0.05f);
}

void DrawHeroSelect(TView& v) {
  Tvform& f = v.Form;
  const double s = Slide(f);
  BeginScreen(v);
  DrawTitle(v, v.SelectHeroTexture);
  const TMenuPointer p = ReadMenuPointer(v);
  // Clicks wait until the new portrait has almost faded in, which also spaces out the steps of a
  // held button.
  const bool clicks = f.MouseLeft == 1 && f.FrontEndValue > 0.9f;

  bool hovered = Hovered(p, kLeftArrowRect);
  if (hovered && clicks) StepWantedHero(f, -1);
  DrawButton(v, v.ArrowTexture, hovered, 120 - s, 350, 170 - s, 400);

  hovered = Hovered(p, kRightArrowRect);
  if (hovered && clicks) StepWantedHero(f, +1);
  // The right arrow is the left one's picture with its left and right edges swapped. That reverses
  // the winding, so culling must be off or the quad would vanish.
  glDisable(GL_CULL_FACE);
  DrawButton(v, v.ArrowTexture, hovered, 680 + s, 350, 630 + s, 400);
  glEnable(GL_CULL_FACE);

  hovered = Hovered(p, kStartGameRect);
  if (hovered && clicks) ConfirmHero(v);
  DrawButton(v, v.StartGameTexture, hovered, 300, 520 + s, 500, 570 + s);

  glColor4f(1, 1, 1, (1 - f.MenuSlide) * f.FrontEndValue);
  // Heroes 1 to 7 use slots 30 to 36; an unknown hero binds texture 0.
  const int32_t portrait =
      KnownHero(f.HeroShown) ? TextureAt(f, Slot::LargePortraits + f.HeroShown) : 0;
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(portrait));
  v.Scene.DrawQuad800(290, 260, 510, 480);

  glEnable(GL_BLEND);
  const double r = Random() * 0.5;
  glBlendFunc(GL_SRC_COLOR, GL_ONE);
  DrawNameLine(v, r);
  EndScreen(v, p);
}

void DrawDifficultyMenu(TView& v) {
  const double s = Slide(v.Form);
  BeginScreen(v);
  DrawTitle(v, v.DifficultyTexture);
  const TMenuPointer p = ReadMenuPointer(v);
  // The index is also the difficulty value that ChooseDifficulty stores, so the order must stay
  // easy, normal, hard.
  const int32_t textures[3] = {v.EasyTexture, v.NormalTexture, v.HardTexture};
  for (int32_t d = 0; d < 3; ++d) {
    const TMenuRect hit = DifficultyRect(d);
    const bool hovered = Hovered(p, hit);
    if (MenuClicks(v, hovered)) ChooseDifficulty(v, d);
    const double shift = d == 1 ? -s : s;
    DrawButton(v, textures[d], hovered, hit.Left + shift, hit.Top, hit.Right + shift, hit.Bottom);
  }
  EndScreen(v, p);
}

void DrawLevelSelect(TView& v) {
  Tvform& f = v.Form;
  BeginScreen(v);
  glEnable(GL_CULL_FACE);
  const TMenuPointer p = ReadMenuPointer(v);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_COLOR, GL_ONE);
  for (int32_t n = 1; n <= kLastLevel; ++n) {
    const TTextEntry e = LevelEntry(f, n);
    const bool enabled = LevelEntryEnabled(f, n);
    // A disabled entry never counts as hovered, which also keeps it from being clicked.
    const bool hovered = enabled && Hovered(p, e.Hit);
    if (MenuClicks(v, hovered)) ChooseLevel(v, n);
    DrawEntry(v, e, LevelEntryText(f, n), enabled, hovered);
  }
  // Releasing the button allows the next press to report an unreadable save again.
  if (f.MouseLeft == 0) v.SavedGameRefused = false;
  const TTextEntry saved = SavedGameEntry(f);
  const bool enabled = SavedGameExists(f);
  const bool hovered = enabled && Hovered(p, saved.Hit);
  if (MenuClicks(v, hovered)) LoadSavedGame(v);
  DrawEntry(v, saved, f.Line(16), enabled, hovered);
  EndScreen(v, p);
}

void UpdateHeroSelect(TView& v) {
  Tvform& f = v.Form;
  // Each step is summed in double and stored before the comparison.
  if (f.HeroShown == f.HeroWanted) {
    f.FrontEndValue = static_cast<float>(std::min(f.FrontEndValue + 0.15, 1.0));
    return;
  }
  f.FrontEndValue = static_cast<float>(f.FrontEndValue - 0.15);
  if (f.FrontEndValue <= 0) f.HeroShown = f.HeroWanted;
}
