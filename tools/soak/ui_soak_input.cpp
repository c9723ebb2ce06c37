#include "tools/soak/ui_soak_input.h"

#include <algorithm>
#include <cctype>

#include "game/form.h"
#include "game/virtual_keys.h"
#include "presentation/screens/front_end.h"
#include "presentation/screens/hud.h"
#include "presentation/screens/setup_screens.h"

namespace {

// A group of keys drawn with the given weight; each key of it types the character given, if any.
struct TKeyGroup {
  int Weight;
  int32_t First, Last;    // virtual keys
  uint8_t FirstCharacter; // the character of the first key, counting up; 0: none
};

// clang-format off
constexpr TKeyGroup kKeyGroups[] = {
    {30, Vk::Left, Vk::Down, 0},  // the arrows
    {8, Vk::Return, Vk::Return, 13},
    {2, Vk::Escape, Vk::Escape, 27},
    {8, Vk::Space, Vk::Space, ' '},
    {4, Vk::Back, Vk::Back, 8},
    {3, Vk::Pause, Vk::Pause, 0},
    {4, Vk::Shift, Vk::Shift, 0},
    {6, Vk::Ctrl, Vk::Ctrl, 0},
    {12, 'A', 'Z', 'a'},  // the letters: the editor's W, A, S, D and piece keys among them
    {6, '0', '9', '0'},  // the digits: the editor's piece keys
    {6, Vk::Num0, Vk::Num9, '0'},  // the numpad
    // The editor's smoothing keys: '-' the more often, or the passes (up to 80 a frame, kept
    // into the next game) would pile up and slow the soak to a frame a second.
    {1, Vk::Add, Vk::Add, '+'},
    {3, Vk::Subtract, Vk::Subtract, '-'},
    {1, Vk::F3, Vk::F3, 0},  // the editor's new game
    {1, Vk::F5, Vk::F7, 0},
    {1, Vk::Snapshot, Vk::Snapshot, 0},
};
// clang-format on

std::string KeyName(int32_t vk) {
  switch (vk) {
  case Vk::Back:
    return "Backspace";
  case Vk::Return:
    return "Enter";
  case Vk::Shift:
    return "Shift";
  case Vk::Ctrl:
    return "Ctrl";
  case Vk::Pause:
    return "Pause";
  case Vk::Escape:
    return "Esc";
  case Vk::Space:
    return "Space";
  case Vk::Left:
    return "Left";
  case Vk::Up:
    return "Up";
  case Vk::Right:
    return "Right";
  case Vk::Down:
    return "Down";
  case Vk::Snapshot:
    return "PrintScreen";
  case Vk::Add:
    return "NumpadPlus";
  case Vk::Subtract:
    return "NumpadMinus";
  case Vk::Oem7:
    return "Oem7";
  }
  if (vk >= Vk::F1 && vk <= Vk::F12) return "F" + std::to_string(vk - Vk::F1 + 1);
  if (vk >= Vk::Num0 && vk <= Vk::Num9) return "Numpad" + std::to_string(vk - Vk::Num0);
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
    return std::string(1, static_cast<char>(vk));
  return std::to_string(vk);
}

// Exit's place among the main menu's buttons, and so among the main menu's items.
constexpr size_t kExitItem = 4;
static_assert(kMainMenuButtons[kExitItem].Button == TMainMenuButton::Exit);

} // namespace

std::string DescribeUiEvent(const TUiEvent& e) {
  static const char* const kButtons[] = {"left", "right", "middle"};
  switch (e.Kind) {
  case TUiEvent::TKind::KeyDown:
    return "down " + KeyName(e.A);
  case TUiEvent::TKind::KeyUp:
    return "up " + KeyName(e.A);
  case TUiEvent::TKind::KeyPress:
    return std::isprint(e.A) ? "press '" + std::string(1, static_cast<char>(e.A)) + "'"
                             : "press #" + std::to_string(e.A);
  case TUiEvent::TKind::MouseDown:
    return std::string("mouse down ") + kButtons[e.A];
  case TUiEvent::TKind::MouseUp:
    return std::string("mouse up ") + kButtons[e.A];
  case TUiEvent::TKind::Pointer:
    return "pointer " + std::to_string(e.A) + "," + std::to_string(e.B);
  }
  return "?";
}

std::vector<TPoint> ScreenItemCentres(const Tvform& f, int32_t width, int32_t height) {
  std::vector<TMenuRect> rects;
  const bool frontEnd = f.World->GameState == TGameState::FrontEnd;
  const int32_t screen = frontEnd ? f.FrontEndState : 0;
  if (screen == TFrontEndState::MainMenu)
    for (const TMainMenuButtonPlace& b : kMainMenuButtons) rects.push_back(b.Hit);
  if (screen == TFrontEndState::HeroSelection)
    rects.insert(rects.end(), {kLeftArrowRect, kRightArrowRect, kStartGameRect});
  if (screen == TFrontEndState::Difficulty)
    for (int32_t d = 0; d <= 2; ++d) rects.push_back(DifficultyRect(d));
  if (screen == TFrontEndState::LevelSelection) {
    for (int32_t n = 1; n <= 14; ++n) rects.push_back(LevelEntry(f, n).Hit);
    rects.push_back(SavedGameEntry(f).Hit);
  }
  if (f.World->GameState == TGameState::Game)
    for (TInGameItem item : {TInGameItem::Continue, TInGameItem::SaveAndExit, TInGameItem::EndGame})
      rects.push_back(InGameItemRect(item, f.Line(static_cast<int>(item)).size()));

  std::vector<TPoint> centres;
  for (const TMenuRect& r : rects)
    centres.push_back(
        {(r.Left + r.Right) / 2 * width / 800, (r.Top + r.Bottom) / 2 * height / 600});
  return centres;
}

TUiInputSource::TUiInputSource(TSoakRandom& random, int32_t width, int32_t height)
    : random_(random), width_(width), height_(height) {}

TUiInputSource::TKey TUiInputSource::RandomKey() {
  // A character beyond ASCII, as a dead key or AltGr types it.
  if (random_.Chance(50)) return {Vk::Oem7, static_cast<uint8_t>(random_.Between(128, 255))};
  int total = 0;
  for (const TKeyGroup& g : kKeyGroups) total += g.Weight;
  int pick = random_.Between(0, total - 1);
  const TKeyGroup* group = kKeyGroups;
  while (pick >= group->Weight) pick -= (group++)->Weight;
  const int32_t offset = random_.Between(0, group->Last - group->First);
  uint8_t ch =
      group->FirstCharacter == 0 ? 0 : static_cast<uint8_t>(group->FirstCharacter + offset);
  if (ch >= 'a' && ch <= 'z' && random_.Chance(4)) ch = static_cast<uint8_t>(ch - 'a' + 'A');
  return {group->First + offset, ch};
}

void TUiInputSource::PressKey(const Tvform& f, std::vector<TUiEvent>& out) {
  // Paused, in the in-game menu or in the editor, the key that leaves comes often: else half of
  // a game would pass paused, and the editor would keep the soak for minutes.
  TKey key = RandomKey();
  if (f.Paused == 1 && random_.Chance(3)) key = {Vk::Pause, 0};
  if (f.InGameMenu == 1 && random_.Chance(6)) key = {Vk::Escape, 27};
  if (f.World->GameState == TGameState::LevelEditor && random_.Chance(40)) key = {Vk::F3, 0};
  const int32_t vk = key.Code;
  const uint8_t ch = key.Character;
  if (std::any_of(keys_.begin(), keys_.end(), [vk](const THeld& h) { return h.Code == vk; }))
    return;
  // Mostly a tap; now and then a long hold, as for steering.
  const int32_t ticks = random_.Chance(5) ? random_.Between(30, 300) : random_.Between(1, 12);
  keys_.push_back({vk, ch, ticks});
  out.push_back({TUiEvent::TKind::KeyDown, vk});
  if (ch != 0) out.push_back({TUiEvent::TKind::KeyPress, ch});
}

void TUiInputSource::MovePointer(const Tvform& f, std::vector<TUiEvent>& out) {
  TPoint p{random_.Between(0, width_ - 1), random_.Between(0, height_ - 1)};
  const int kind = random_.Between(0, 19);
  const std::vector<TPoint> centres = ScreenItemCentres(f, width_, height_);
  if (kind < 12 && !centres.empty()) {
    auto item = static_cast<size_t>(random_.Between(0, static_cast<int32_t>(centres.size()) - 1));
    // The main menu's Exit restarts the program: seldom.
    if (f.FrontEndState == TFrontEndState::MainMenu && item == kExitItem && !random_.Chance(4))
      item = 0;
    p = centres[item];
  } else if (kind < 15) {
    // An edge or a corner, where the editor scrolls.
    if (random_.Chance(2)) p.X = random_.Chance(2) ? 0 : width_ - 1;
    if (random_.Chance(2)) p.Y = random_.Chance(2) ? 0 : height_ - 1;
  }
  out.push_back({TUiEvent::TKind::Pointer, p.X, p.Y});
}

void TUiInputSource::ReleaseDue(std::vector<THeld>& held, TUiEvent::TKind up,
                                std::vector<TUiEvent>& out) {
  for (auto it = held.begin(); it != held.end();) {
    if (--it->TicksLeft > 0) {
      ++it;
      continue;
    }
    out.push_back({up, it->Code});
    it = held.erase(it);
  }
}

std::vector<TUiEvent> TUiInputSource::NextTick(const Tvform& f) {
  std::vector<TUiEvent> out;
  ReleaseDue(keys_, TUiEvent::TKind::KeyUp, out);
  ReleaseDue(buttons_, TUiEvent::TKind::MouseUp, out);
  if (pauseLeft_ > 0) {
    --pauseLeft_;
    return out;
  }
  if (random_.Chance(2000)) {
    pauseLeft_ = random_.Between(40, 400);
    return out;
  }
  // A held key repeats, as the keyboard does.
  for (const THeld& h : keys_) {
    if (!random_.Chance(15)) continue;
    out.push_back({TUiEvent::TKind::KeyDown, h.Code});
    if (h.Character != 0) out.push_back({TUiEvent::TKind::KeyPress, h.Character});
  }
  if (random_.Chance(8)) PressKey(f, out);
  if (random_.Chance(10)) MovePointer(f, out);
  if (random_.Chance(25)) {
    const int32_t button = random_.Chance(4) ? random_.Between(1, 2) : 0;
    if (std::none_of(buttons_.begin(), buttons_.end(),
                     [button](const THeld& h) { return h.Code == button; })) {
      buttons_.push_back({button, 0, random_.Between(1, 10)});
      out.push_back({TUiEvent::TKind::MouseDown, button});
    }
  }
  return out;
}
