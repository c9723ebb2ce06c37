/*
 * Turns key and mouse events into changes of the form's and the world's state; drawing and
 * stepping happen elsewhere. Each handler runs a chain of separate tests on the game state, so an
 * earlier branch that changes FrontEndState affects what the later ones see. Editor events are
 * forwarded to the editor's own handlers, which ignore them outside the editor.
 */
#include "presentation/input_handlers.h"

#include <algorithm>
#include <string>

#include "game/fade.h"
#include "game/short_string.h"
#include "game/sound.h"
#include "game/virtual_keys.h"
#include "presentation/screens/editor.h"
#include "presentation/screenshots.h"
#include "presentation/view.h"

namespace {

constexpr TColor4 kBlack = {0, 0, 0, 1};
constexpr size_t kNameLimit = 15;

bool InFrontEnd(TView& v, int32_t first, int32_t last) {
  const int32_t s = v.Form.FrontEndState;
  return v.World().GameState == TGameState::FrontEnd && s >= first && s <= last;
}

bool OnCredits(TView& v) {
  return InFrontEnd(v, TFrontEndState::FirstCreditsPage, TFrontEndState::LastCreditsPage);
}

// A key or a button on the logo or the score screen moves on to its darkening half at once.
void SkipToDarkening(TView& v, int32_t state) {
  Tvform& f = v.Form;
  if (!InFrontEnd(v, state, state)) return;
  f.FrontEndState = state + 1;
  // Caps the value at 1 so the darkening half starts at once; a smaller value is kept.
  f.FrontEndValue = std::min(f.FrontEndValue, 1.0f);
}

void LeaveCredits(TView& v) {
  Tvform& f = v.Form;
  StartFade(f, kBlack, 0.05f);
  if (f.MusicOn == 1) PlayMusic(f, f.ExeDir + "gdata\\music\\Menu.");
  f.FrontEndState = TFrontEndState::MainMenu;
}

std::string NameOf(TView& v) {
  return FromShortString(v.World().PlayerName);
}

void SetName(TView& v, const std::string& name) {
  ToShortString(v.World().PlayerName, name);
}

void StepHeroWanted(TView& v, int32_t by) {
  Tvform& f = v.Form;
  // A step counts only once the shown hero has caught up with the wanted one, so a held key cannot
  // run ahead. The wrap keeps 1..7: left from 1 gives 0, then 7; right from 7 gives 8, then 1.
  if (f.HeroWanted == f.HeroShown) {
    PlayClick(f);
    f.HeroWanted += by;
  }
  if (f.HeroWanted <= 0) f.HeroWanted = 7;
  if (f.HeroWanted >= 8) f.HeroWanted = 1;
}

} // namespace

void FormKeyDown(TView& v, uint16_t key) {
  Tvform& f = v.Form;
  TWorld& w = v.World();
  const bool playing = w.GameState == TGameState::Game;
  if (key == Vk::Pause && playing && f.InGameMenu == 0 && w.FadeColor.a < 0.1) {
    f.Paused = 1 - f.Paused;
    PlaySound(f, "Ding");
  }
  if (key == Vk::Escape && playing && w.FadeColor.a < 0.1) {
    // The menu stays as it is while paused, though the sound still plays; Pause in turn is ignored
    // while the menu is open.
    if (f.Paused == 0) f.InGameMenu = 1 - f.InGameMenu;
    PlaySound(f, "Ding");
  }
  if (key == Vk::Escape && InFrontEnd(v, 6, TFrontEndState::LevelSelection)) {
    f.FrontEndState = TFrontEndState::MainMenu;
    StartFade(f, kBlack, 0.06f);
    PlayClick(f);
  }
  SkipToDarkening(v, TFrontEndState::ScoreScreen);
  SkipToDarkening(v, 1);
  if (InFrontEnd(v, TFrontEndState::Ending2, TFrontEndState::Ending2) && w.FadeColor.a <= 0 &&
      f.FrontEndValue > 50)
    StartFade(f, {0, 0, 0, 0}, -0.001f);

  const bool naming = InFrontEnd(v, TFrontEndState::HeroSelection, TFrontEndState::HeroSelection);
  if (key == Vk::Back && naming) {
    std::string name = NameOf(v);
    if (!name.empty()) name.pop_back();
    SetName(v, name);
  }
  if (key == Vk::Left && naming) StepHeroWanted(v, -1);
  if (key == Vk::Right && naming) StepHeroWanted(v, +1);
  if (key == Vk::Return && naming) {
    PlayClick(f);
    if (f.HeroShown >= 1 && f.HeroShown <= 7) {
      w.Hero = f.HeroShown;
      if (NameOf(v).empty()) SetName(v, f.Line(4));
      f.FrontEndState = TFrontEndState::Difficulty;
    }
  }
  if (OnCredits(v)) LeaveCredits(v);
  EditorKeyDown(v, key);
}

void FormKeyPress(TView& v, uint8_t key) {
  EditorKeyPress(v, key);
  if (!InFrontEnd(v, TFrontEndState::HeroSelection, TFrontEndState::HeroSelection)) return;
  // Drops control characters, space and most punctuation; Backspace is handled in FormKeyDown.
  if (key < '0') return;
  std::string name = NameOf(v);
  if (name.size() >= kNameLimit) return;
  name.push_back(static_cast<char>(key));
  SetName(v, name);
}

void FormKeyUp(TView& v, uint16_t key) {
  if (key == Vk::Snapshot) v.ScreenshotWanted = true;
}

void FormMouseDown(TView& v, TButton button) {
  Tvform& f = v.Form;
  SkipToDarkening(v, TFrontEndState::ScoreScreen);
  SkipToDarkening(v, 1);
  if (OnCredits(v)) LeaveCredits(v);
  if (button == TButton::Left) f.MouseLeft = 1;
  EditorMouseDown(v, button);
}

void FormMouseUp(TView& v, TButton button) {
  if (button == TButton::Left) v.Form.MouseLeft = 0;
}
