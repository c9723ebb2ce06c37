/*
 * Drives the screens outside a level as one state number, FrontEndState, which UpdateFrontEnd
 * advances and DrawFrontEnd turns into a picture. Some screens have update functions of their own,
 * while StepState handles the splash, main menu, score and credits states by ramping FrontEndValue
 * up and down as a brightness. Drawing can change the state too, because the main menu acts on
 * clicks while it is drawn. Both entry points therefore copy the state first and finish the call
 * for the screen they began with.
 */
#include "presentation/screens/front_end.h"

#include <GL/gl.h>

#include "engine/values.h"
#include "game/fade.h"
#include "game/sound.h"
#include "presentation/draw_helpers.h"
#include "presentation/screens/score_screens.h"
#include "presentation/screens/setup_screens.h"
#include "presentation/view.h"

namespace {

constexpr TColor4 kBlack = {0, 0, 0, 1};

bool IsCreditsState(int32_t state) {
  return state >= TFrontEndState::FirstCreditsPage && state <= TFrontEndState::LastCreditsPage;
}

void PlayMenuMusic(Tvform& f) {
  if (f.MusicOn == 1) PlayMusic(f, f.ExeDir + "gdata\\music\\Menu.");
}

// The states whose own work runs after the fade.
void StepState(TView& v) {
  Tvform& f = v.Form;
  // Each step stores the float before comparing it.
  float& value = f.FrontEndValue;
  const int32_t state = f.FrontEndState;
  switch (state) {
  case 1:
    // From 0 this takes about 180 steps (4.5 s at 25 ms). GL clamps colours at 1, so the part of
    // the ramp between 1 and 1.8 holds the picture at full brightness, and state 2 holds it again
    // on the way down.
    value = static_cast<float>(value + 0.01);
    if (value >= 1.8) f.FrontEndState = 2;
    return;
  case 2:
    value = static_cast<float>(value - 0.01);
    if (value <= 0) f.FrontEndState = 3;
    return;
  case 3:
    PlayMenuMusic(f);
    f.FrontEndState = 4;
    return;
  case 4:
    f.FPStimerEnabled = true;
    StartFade(f, kBlack, 0.02f);
    f.FrontEndState = TFrontEndState::MainMenu;
    return;
  case TFrontEndState::MainMenu:
    // A negative speed, such as the -0.001 that the ending scroll starts, changes sign here so
    // that the fade runs the other way on the menu.
    if (v.World().FadeSpeed < 0) v.World().FadeSpeed = -v.World().FadeSpeed;
    return;
  case TFrontEndState::ScoreScreen:
    value = static_cast<float>(value + 0.006);
    if (value >= 3.8) f.FrontEndState = TFrontEndState::ScoreScreen2;
    return;
  case TFrontEndState::ScoreScreen2:
    value = static_cast<float>(value - 0.006);
    if (value <= 0) {
      StartFade(f, kBlack, 0.06f);
      PlayMenuMusic(f);
      f.FrontEndState = TFrontEndState::MainMenu;
    }
    return;
  default:
    break;
  }
  if (!IsCreditsState(state)) return;
  // Each credits page takes two states: the odd one brightens it, the even one dims it and hands
  // over at 0 or below, so the next page starts dark.
  if (state % 2 == 1) {
    value = static_cast<float>(value + 0.0066);
    if (value >= 1.8) f.FrontEndState = state + 1;
    return;
  }
  value = static_cast<float>(value - 0.0066);
  if (value <= 0) f.FrontEndState = state + 1;
  // Reads the field again rather than the copy, because the line above may just have stepped past
  // the last page.
  if (f.FrontEndState > TFrontEndState::LastCreditsPage) {
    StartFade(f, kBlack, 0.05f);
    PlayMenuMusic(f);
    f.FrontEndState = TFrontEndState::MainMenu;
  }
}

} // namespace

int32_t CreditsPageOf(int32_t state) {
  // Integer division gives both states of a page the same number: 101 and 102 give 1, 103 and 104
  // give 2.
  return (state - 99) / 2;
}

void UpdateFrontEnd(TView& v) {
  Tvform& f = v.Form;
  f.MenuSlide = static_cast<float>(TKVOGL::Lerp(f.MenuSlide, 0, 0.16));
  // Each step removes 16 percent of the slide, so 1 needs about 40 steps to get below 0.001; the
  // cut then ends the long tail exactly at 0.
  if (f.MenuSlide < 0.001f) f.MenuSlide = 0;

  const int32_t state = f.FrontEndState;
  switch (state) {
  case TFrontEndState::HeroSelection:
    UpdateHeroSelect(v);
    UpdateFade(f);
    return;
  case TFrontEndState::TopScores:
    UpdateTopScores(v);
    UpdateFade(f);
    return;
  case TFrontEndState::Difficulty:
  case TFrontEndState::LevelSelection:
    UpdateFade(f);
    return;
  case TFrontEndState::Ending:
    UpdateFade(f);
    UpdateEndingPicture(v);
    return;
  case TFrontEndState::Ending2:
    UpdateEndingScroll(v);
    UpdateFade(f);
    return;
  default:
    break;
  }
  const bool stepped = (state >= 1 && state <= TFrontEndState::MainMenu) ||
                       state == TFrontEndState::ScoreScreen ||
                       state == TFrontEndState::ScoreScreen2 || IsCreditsState(state);
  if (!stepped) return;
  // The fade moves before the state's own step, so a fade started by that step first moves in the
  // next call.
  UpdateFade(f);
  StepState(v);
}

void DrawFrontEnd(TView& v) {
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  glDisable(GL_LIGHTING);
  v.Scene.Camera.Fov = 90;
  v.Scene.Camera.ApplyProjection(v.Scene.Width, v.Scene.Height);
  glDisable(GL_FOG);

  const int32_t state = v.Form.FrontEndState;
  switch (state) {
  case 1:
  case 2:
    DrawLogoSplash(v);
    break;
  case TFrontEndState::MainMenu:
    DrawMainMenu(v);
    // The fade is drawn after the screen so that it covers it.
    DrawFade(v);
    break;
  case TFrontEndState::ScoreScreen:
  case TFrontEndState::ScoreScreen2:
    DrawScoreScreen(v);
    break;
  case TFrontEndState::HeroSelection:
    DrawHeroSelect(v);
    break;
  case TFrontEndState::TopScores:
    DrawTopScores(v);
    DrawFade(v);
    break;
  case TFrontEndState::Difficulty:
    DrawDifficultyMenu(v);
    break;
  case TFrontEndState::LevelSelection:
    DrawLevelSelect(v);
    DrawFade(v);
    break;
  case TFrontEndState::Ending:
    DrawEndingPicture(v);
    DrawFade(v);
    break;
  case TFrontEndState::Ending2:
    DrawEndingScroll(v);
    DrawFade(v);
    break;
  default:
    if (IsCreditsState(state)) DrawCreditsPage(v);
    break;
  }
  // The screen quads need counter-clockwise fronts; clockwise is what this function leaves behind
  // on every path.
  glFrontFace(GL_CW);
}
