/*
 * Translates SDL's key, text, mouse and joystick input into the game's own codes and bits. Key
 * events and the polled key table share VirtualKeyOf, so both give a key the same code. The one
 * piece of shared state is the joystick handle, which device events replace and ReadJoystickBits
 * polls; SDL's joystick subsystem has to be running before OpenJoystick has any effect.
 */
#include "platform/sdl/input.h"

#include <SDL.h>

namespace {

SDL_Joystick* joystick = nullptr;

struct TKeyCode {
  SDL_Scancode Scancode;
  uint8_t Vk;
};

// Keys whose code follows the key's place, not the layout.
constexpr TKeyCode kPlaceKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_LSHIFT, 16},
    {SDL_SCANCODE_RSHIFT, 16},
    {SDL_SCANCODE_LCTRL, 17},
    {SDL_SCANCODE_RCTRL, 17},
    {SDL_SCANCODE_LALT, 18},
    {SDL_SCANCODE_RALT, 18},
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_KP_0, 96},
    {SDL_SCANCODE_KP_1, 97},
    {SDL_SCANCODE_KP_2, 98},
    {SDL_SCANCODE_KP_3, 99},
    {SDL_SCANCODE_KP_4, 100},
    {SDL_SCANCODE_KP_5, 101},
    {SDL_SCANCODE_KP_6, 102},
    {SDL_SCANCODE_KP_7, 103},
    {SDL_SCANCODE_KP_8, 104},
    {SDL_SCANCODE_KP_9, 105},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_F1, 112},
    {SDL_SCANCODE_F2, 113},
    {SDL_SCANCODE_F3, 114},
    {SDL_SCANCODE_F4, 115},
    {SDL_SCANCODE_F5, 116},
    {SDL_SCANCODE_F6, 117},
    {SDL_SCANCODE_F7, 118},
    {SDL_SCANCODE_F8, 119},
    {SDL_SCANCODE_F9, 120},
    {SDL_SCANCODE_F10, 121},
    {SDL_SCANCODE_F11, 122},
    {SDL_SCANCODE_F12, 123},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93},
    // Punctuation keys by their place on a US keyboard.
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

// Shifts six bits from each continuation byte into value, which arrives holding the lead byte's
// bits. A missing or wrong byte gives -1 and leaves i on it, so the caller reads that byte again
// as a lead. For C3 A9, value 3 becomes 3 * 64 + 0x29 = 0xE9.
int32_t DecodeContinuation(std::string_view text, size_t& i, int count, int32_t value) {
  for (int k = 0; k < count; ++k) {
    if (i >= text.size()) return -1;
    unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) != 0x80) return -1;
    value = (value << 6) | (c & 0x3F);
    ++i;
  }
  return value;
}

} // namespace

// The order matters: the layout's letter wins over the key's place, so on a French layout the key
// at SDL_SCANCODE_Q gives 'A' (65). The last case serves layouts such as Cyrillic, whose letters
// have keycodes above 0x7F; there the place of the key picks the Latin letter.
int VirtualKeyOf(int scancode, int keycode) {
  if (keycode >= SDLK_a && keycode <= SDLK_z) return 'A' + (keycode - SDLK_a);
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return '1' + (scancode - SDL_SCANCODE_1);
  // SDL puts 0 after 9, but its character code comes before '1', so the offset above does not fit
  // it.
  if (scancode == SDL_SCANCODE_0) return '0';
  for (const TKeyCode& k : kPlaceKeys)
    if (k.Scancode == scancode) return k.Vk;
  // A letter key of a layout without Latin letters.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z &&
      (keycode & SDLK_SCANCODE_MASK) == 0 && keycode > 0x7F)
    return 'A' + (scancode - SDL_SCANCODE_A);
  return 0;
}

void ReadKeyTable(TKeyTable& keys) {
  keys.fill(0);
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (int sc = 0; sc < count; ++sc) {
    // Keys that are up are skipped, not written as 0: both Shift keys share code 16, and the
    // released one must not erase the held one.
    if (!state[sc]) continue;
    SDL_Scancode scancode = static_cast<SDL_Scancode>(sc);
    int vk = VirtualKeyOf(sc, SDL_GetKeyFromScancode(scancode));
    if (vk > 0 && vk < 256) keys[static_cast<size_t>(vk)] = 0x80;
  }
}

// The lead byte's high bits tell how many bytes follow. Code stays negative for a stray or broken
// sequence, which adds nothing to the result. C3 A9 comes out as the single byte E9, while E2 82
// AC decodes to 0x20AC, above 0xFF, and is dropped.
std::string Utf8ToLatin1(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i++]);
    int32_t code = -1;
    if (lead < 0x80)
      code = lead;
    else if ((lead & 0xE0) == 0xC0)
      code = DecodeContinuation(text, i, 1, lead & 0x1F);
    else if ((lead & 0xF0) == 0xE0)
      code = DecodeContinuation(text, i, 2, lead & 0x0F);
    else if ((lead & 0xF8) == 0xF0)
      code = DecodeContinuation(text, i, 3, lead & 0x07);
    // Overlong two-byte forms of ASCII are not characters.
    if (code >= 0 && code <= 0xFF && !(code < 0x80 && lead >= 0x80)) out += static_cast<char>(code);
  }
  return out;
}

// Leaves button unwritten when it returns false, so the result must be checked first.
bool MouseButtonOf(uint8_t sdlButton, TMouseButton& button) {
  switch (sdlButton) {
  case SDL_BUTTON_LEFT:
    button = TMouseButton::Left;
    return true;
  case SDL_BUTTON_RIGHT:
    button = TMouseButton::Right;
    return true;
  case SDL_BUTTON_MIDDLE:
    button = TMouseButton::Middle;
    return true;
  default:
    return false;
  }
}

void MousePosition(int& x, int& y) {
  SDL_GetMouseState(&x, &y);
}

// The negative side is one step longer, so each side has its own divisor and both extremes reach
// the full range exactly. Division truncates towards zero: -16384 gives -500, and readings from
// -32 to 32 give 0.
int32_t ScaleJoystickAxis(int16_t raw) {
  int32_t r = raw;
  return r >= 0 ? r * JoystickAxis::Range / 32767 : r * JoystickAxis::Range / 32768;
}

// Directions on different axes combine: x = 60, y = -51 gives Up and Right, 0x09. A reading of
// exactly 50 still counts as centred.
uint32_t JoystickBits(int32_t x, int32_t y, bool button1, bool button2, bool button3) {
  uint32_t bits = 0;
  if (y < -JoystickAxis::DeadZone) bits |= JoystickState::Up;
  if (y > JoystickAxis::DeadZone) bits |= JoystickState::Down;
  if (x < -JoystickAxis::DeadZone) bits |= JoystickState::Left;
  if (x > JoystickAxis::DeadZone) bits |= JoystickState::Right;
  if (button1) bits |= JoystickState::Button1;
  if (button2) bits |= JoystickState::Button2;
  if (button3) bits |= JoystickState::Button3;
  return bits;
}

void OpenJoystick() {
  // SDL also announces joysticks present at startup as added, so a call with one already open must
  // change nothing.
  if (joystick || SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return;
  for (int i = 0; i < SDL_NumJoysticks() && !joystick; ++i) joystick = SDL_JoystickOpen(i);
}

void CloseJoystick() {
  if (joystick) SDL_JoystickClose(joystick);
  joystick = nullptr;
}

void HandleJoystickDevice(const SDL_Event& event) {
  if (event.type == SDL_JOYDEVICEADDED) {
    OpenJoystick();
  } else if (event.type == SDL_JOYDEVICEREMOVED && joystick &&
             event.jdevice.which == SDL_JoystickInstanceID(joystick)) {
    // The handle has to be cleared first, since OpenJoystick keeps one that is set; another
    // connected joystick then takes over, if there is one.
    CloseJoystick();
    OpenJoystick();
  }
}

uint32_t ReadJoystickBits() {
  if (!joystick) return 0;
  // SDL counts buttons from 0, so 0 to 2 feed Button1 to Button3.
  auto button = [](int n) { return SDL_JoystickGetButton(joystick, n) != 0; };
  return JoystickBits(ScaleJoystickAxis(SDL_JoystickGetAxis(joystick, 0)),
                      ScaleJoystickAxis(SDL_JoystickGetAxis(joystick, 1)), button(0), button(1),
                      button(2));
}
