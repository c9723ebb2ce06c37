/*
 * Draws the main menu's picture buttons and carries out a click on them in the same pass.
 * DrawMainMenu reads the pointer once, walks the button table and hands a click to
 * PressMainMenuButton, which sets up the next screen by changing FrontEndState and starting a
 * fade. That fade also blocks further clicks until it has gone.
 */
#include <GL/gl.h>

#include "game/fade.h"
#include "game/short_string.h"
#include "game/sound.h"
#include "platform/byte_file.h"
#include "platform/data_path.h"
#include "presentation/screens/front_end.h"
#include "presentation/screens/menu.h"
#include "presentation/view.h"

namespace {

constexpr TColor4 kBlack = {0, 0, 0, 1};

int32_t ButtonTexture(const TView& v, TMainMenuButton button) {
  switch (button) {
  case TMainMenuButton::NewGame:
    return v.NewGameTexture;
  case TMainMenuButton::Continue:
    return v.ContinueTexture;
  case TMainMenuButton::TopScores:
    return v.TopScoresTexture;
  case TMainMenuButton::Credits:
    return v.CreditsTexture;
  case TMainMenuButton::Exit:
    return v.ExitTexture;
  }
  return 0;
}

} // namespace

bool ContinueEnabled(TView& v) {
  // The disk is asked only while the best level is below 2, but then on each drawing of the menu.
  return v.Form.Scores.BestLevel >= 2 ||
         FileExists(ResolveDataPath(v.Form.ExeDir, "gdata\\quick.vsv"));
}

void PressMainMenuButton(TView& v, TMainMenuButton button) {
  Tvform& f = v.Form;
  switch (button) {
  case TMainMenuButton::NewGame:
    PlayClick(f);
    StartFade(f, kBlack, 0.06f);
    f.HeroShown = 1;
    f.HeroWanted = 1;
    ToShortString(v.World().PlayerName, f.Line(4));
    f.FrontEndState = TFrontEndState::HeroSelection;
    // Continue sets this to 1, so the flag tells later screens which of the two buttons led to
    // them.
    f.ContinueMode = 0;
    break;
  case TMainMenuButton::Continue:
    PlayClick(f);
    StartFade(f, kBlack, 0.06f);
    f.FrontEndState = TFrontEndState::LevelSelection;
    f.ContinueMode = 1;
    break;
  case TMainMenuButton::TopScores:
    StartFade(f, kBlack, 0.05f);
    if (f.MusicOn == 1) StopMusic(f);
    f.FrontEndState = TFrontEndState::TopScores;
    break;
  case TMainMenuButton::Credits:
    PlayClick(f);
    StartFade(f, kBlack, 0.05f);
    // The first credits page brightens from this value, so it has to start at 0.
    f.FrontEndValue = 0;
    if (f.MusicOn == 1) PlayMusic(f, f.ExeDir + "gdata\\music\\Credits.");
    f.FrontEndState = TFrontEndState::FirstCreditsPage;
    break;
  case TMainMenuButton::Exit:
    PlayClick(f);
    // Close may be unset, in which case the button only clicks.
    if (v.Close) v.Close();
    break;
  }
}

void DrawMainMenu(TView& v) {
  SetScreenDrawingState();
  DrawMenuBackground(v, 490, 600);

  const TMenuPointer pointer = ReadMenuPointer(v);
  for (const TMainMenuButtonPlace& b : kMainMenuButtons) {
    // The buttons become visible once the slide drops below about 0.45: at 0.25 alpha is 0.45 and
    // the picture sits 25 units low, at 0 it is opaque and in place.
    const double alpha = 1 - 2.2 * v.Form.MenuSlide;
    if (b.Button == TMainMenuButton::Continue && !ContinueEnabled(v)) {
      // A disabled Continue gets its own tint and skips the hover and click tests.
      glColor4f(1, 0.7f, 0.1f, 1);
    } else {
      const bool hovered = Hovered(pointer, b.Hit);
      const TMenuTint& tint = hovered ? kHoveredTint : kNormalTint;
      glColor4f(tint.R, tint.G, tint.B, static_cast<float>(alpha));
      // The hit rectangles do not overlap, so one drawing presses at most one button.
      if (MenuClicks(v, hovered)) PressMainMenuButton(v, b.Button);
    }
    const double s = 100.0 * v.Form.MenuSlide;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(ButtonTexture(v, b.Button)));
    v.Scene.DrawQuad800Inset(b.Picture.Left, b.Picture.Top + s, b.Picture.Right,
                             b.Picture.Bottom + s);
  }
  DrawMenuPointer(v, pointer);
}
