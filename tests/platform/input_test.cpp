/*
 * Checks the translation of SDL input into the codes the game works with: keys to Windows
 * virtual-key codes, joystick axes to a range of -1000 to 1000 and on to direction bits, UTF-8
 * text to Latin-1, and mouse buttons to the form's own. The functions under test are called
 * directly with plain values, so neither a window nor a device is needed. Input that has no
 * counterpart is turned into 0, dropped from the text or refused, depending on the function.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/input.h"
#include "support/named_case.h"

namespace {

// A key as SDL reports it, by place (scancode) and by layout (keycode), with the code expected for
// the pair; 0 means the key has none.
struct KeyCase {
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  int vk;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe the
// parameter; without it the struct would be shown as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
  // SDL returns an empty string, not null, for a scancode without a name, hence the test of the
  // first character.
  const char* scancode = SDL_GetScancodeName(c.scancode);
  *os << (*scancode ? scancode : "no scancode") << ", keycode 0x" << std::hex << c.keycode;
}

class VirtualKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKey, MapsToTheWindowsCode) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(VirtualKeyOf(c.scancode, c.keycode), c.vk)
      << SDL_GetScancodeName(c.scancode) << " / " << c.keycode;
}

// Neither half of the pair is enough alone. The numpad's 4 with NumLock off carries the keycode of
// the left arrow but must give 100, not 37, so there the scancode decides. Q's place with keycode
// a must give 65, so for Latin letters the keycode decides. Left and right Ctrl or Shift share one
// code, as do the two Enter keys.
INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKey,
    ::testing::Values(
        KeyCase{SDL_SCANCODE_LEFT, SDLK_LEFT, 37}, KeyCase{SDL_SCANCODE_UP, SDLK_UP, 38},
        KeyCase{SDL_SCANCODE_RIGHT, SDLK_RIGHT, 39}, KeyCase{SDL_SCANCODE_DOWN, SDLK_DOWN, 40},
        // The numpad by place: the same codes with NumLock off (the keys then name arrows).
        KeyCase{SDL_SCANCODE_KP_1, SDLK_KP_1, 97}, KeyCase{SDL_SCANCODE_KP_1, SDLK_END, 97},
        KeyCase{SDL_SCANCODE_KP_4, SDLK_LEFT, 100}, KeyCase{SDL_SCANCODE_KP_5, SDLK_KP_5, 101},
        KeyCase{SDL_SCANCODE_KP_7, SDLK_HOME, 103}, KeyCase{SDL_SCANCODE_KP_9, SDLK_KP_9, 105},
        KeyCase{SDL_SCANCODE_KP_0, SDLK_KP_0, 96}, KeyCase{SDL_SCANCODE_SPACE, SDLK_SPACE, 32},
        KeyCase{SDL_SCANCODE_LCTRL, SDLK_LCTRL, 17}, KeyCase{SDL_SCANCODE_RCTRL, SDLK_RCTRL, 17},
        KeyCase{SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 16},
        KeyCase{SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 16},
        KeyCase{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
        KeyCase{SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
        KeyCase{SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 13},
        KeyCase{SDL_SCANCODE_PAUSE, SDLK_PAUSE, 19},
        KeyCase{SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 8},
        KeyCase{SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 44},
        KeyCase{SDL_SCANCODE_F3, SDLK_F3, 114}, KeyCase{SDL_SCANCODE_F5, SDLK_F5, 116},
        KeyCase{SDL_SCANCODE_F6, SDLK_F6, 117}, KeyCase{SDL_SCANCODE_F7, SDLK_F7, 118},
        KeyCase{SDL_SCANCODE_A, SDLK_a, 65}, KeyCase{SDL_SCANCODE_Z, SDLK_z, 90},
        // Letters follow the layout (AZERTY: the key in Q's place types A) ...
        KeyCase{SDL_SCANCODE_Q, SDLK_a, 65}, KeyCase{SDL_SCANCODE_SEMICOLON, SDLK_m, 77},
        // ... or the place when the layout has no Latin letter there.
        KeyCase{SDL_SCANCODE_F, static_cast<SDL_Keycode>(0x0430), 70},
        KeyCase{SDL_SCANCODE_0, SDLK_0, 48}, KeyCase{SDL_SCANCODE_1, SDLK_1, 49},
        KeyCase{SDL_SCANCODE_9, SDLK_9, 57},
        // Digits by place (AZERTY's top row types symbols).
        KeyCase{SDL_SCANCODE_1, SDLK_AMPERSAND, 49},
        KeyCase{SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 186},
        KeyCase{SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 222}, KeyCase{SDL_SCANCODE_MUTE, SDLK_MUTE, 0},
        KeyCase{SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, 0}));

// The raw value covers SDL's full signed 16-bit range, which reaches one further below zero than
// above.
struct AxisCase {
  int16_t raw;
  int32_t scaled;
};

void PrintTo(const AxisCase& c, std::ostream* os) {
  *os << "raw " << c.raw;
}

class JoystickAxisScale : public ::testing::TestWithParam<AxisCase> {};

TEST_P(JoystickAxisScale, MapsOntoTheRange) {
  EXPECT_EQ(ScaleJoystickAxis(GetParam().raw), GetParam().scaled);
}

// The values fit raw * 1000 / 32767 cut off towards zero: 1671 gives 50.99 and so 50, 1672 gives
// 51.03 and so 51. Rounding down instead would turn -1671 into -51 and make the two sides uneven.
// The lowest raw value, -32768, still ends at -1000.
INSTANTIATE_TEST_SUITE_P(Axis, JoystickAxisScale,
                         ::testing::Values(AxisCase{0, 0}, AxisCase{32767, 1000},
                                           AxisCase{-32768, -1000}, AxisCase{16384, 500},
                                           AxisCase{-16384, -500}, AxisCase{1671, 50},
                                           AxisCase{1672, 51}, AxisCase{-1671, -50},
                                           AxisCase{-1672, -51}));

// Axes are in the scaled range, not raw; negative y is up and negative x is left, as the expected
// bits show.
struct StickCase {
  int32_t x, y;
  bool b1, b2, b3;
  uint32_t bits;
};

void PrintTo(const StickCase& c, std::ostream* os) {
  *os << "stick " << c.x << " " << c.y << ", buttons " << c.b1 << c.b2 << c.b3;
}

class JoystickDirections : public ::testing::TestWithParam<StickCase> {};

TEST_P(JoystickDirections, DirectionsBeyondTheDeadZoneAndButtons) {
  const StickCase& c = GetParam();
  EXPECT_EQ(JoystickBits(c.x, c.y, c.b1, c.b2, c.b3), c.bits);
}

// The dead zone includes 50 itself, so 50 sets no bit and 51 does. Bits add up freely: right 0x08,
// up 0x01 and the three buttons 0x10, 0x20 and 0x40 together make 0x79.
INSTANTIATE_TEST_SUITE_P(Stick, JoystickDirections,
                         ::testing::Values(StickCase{0, 0, false, false, false, 0},
                                           StickCase{50, -50, false, false, false, 0},
                                           StickCase{-51, 0, false, false, false, 0x04},
                                           StickCase{51, 0, false, false, false, 0x08},
                                           StickCase{0, -51, false, false, false, 0x01},
                                           StickCase{0, 51, false, false, false, 0x02},
                                           StickCase{-1000, 1000, false, false, false, 0x06},
                                           StickCase{0, 0, true, false, false, 0x10},
                                           StickCase{0, 0, false, true, false, 0x20},
                                           StickCase{0, 0, false, false, true, 0x40},
                                           StickCase{1000, -1000, true, true, true, 0x79}));

using named_case::PrintTo;

// Both strings hold bytes; the expected one has a single byte for each character kept.
struct TextCase {
  const char* name;
  std::string utf8;
  std::string latin1;
};

class TextInput : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextInput, KeepsTheLatin1Characters) {
  EXPECT_EQ(Utf8ToLatin1(GetParam().utf8), GetParam().latin1);
}

// C3 BC is U+00FC and becomes the single byte FC; C3 BF is U+00FF, the last character that fits. A
// character beyond that goes as a whole, so no stray bytes of the euro sign remain. A lead byte
// without its continuation is dropped alone, and the letter after it stays. Literals are split
// before a or b because a hex escape would otherwise take those letters in as digits.
INSTANTIATE_TEST_SUITE_P(Text, TextInput,
                         ::testing::Values(TextCase{"Ascii", "Vorli 0-9", "Vorli 0-9"},
                                           TextCase{"Umlauts", "\xC3\xBC\xC3\x9F\xC3\x84",
                                                    "\xFC\xDF\xC4"},
                                           TextCase{"TopOfLatin1", "\xC3\xBF", "\xFF"},
                                           TextCase{"EuroSignDropped",
                                                    "a\xE2\x82\xAC"
                                                    "b",
                                                    "ab"},
                                           TextCase{"EmojiDropped", "\xF0\x9F\x98\x80x", "x"},
                                           TextCase{"CyrillicDropped", "\xD0\xB0", ""},
                                           TextCase{"BrokenSequenceDropped",
                                                    "\xC3"
                                                    "a",
                                                    "a"},
                                           TextCase{"LoneContinuationDropped", "\x80z", "z"},
                                           TextCase{"OverlongAsciiDropped", "\xC0\xAF", ""}),
                         [](const auto& info) { return info.param.name; });

TEST(MouseButtons, FormButtonsOnly) {
  // Left uninitialised, so the assertions on the return value have to stop the test before b is
  // read.
  TMouseButton b;
  ASSERT_TRUE(MouseButtonOf(SDL_BUTTON_LEFT, b));
  EXPECT_EQ(b, TMouseButton::Left);
  ASSERT_TRUE(MouseButtonOf(SDL_BUTTON_RIGHT, b));
  EXPECT_EQ(b, TMouseButton::Right);
  ASSERT_TRUE(MouseButtonOf(SDL_BUTTON_MIDDLE, b));
  EXPECT_EQ(b, TMouseButton::Middle);
  // The extra side buttons have no counterpart on the form; the caller learns this from the return
  // value, not from b.
  EXPECT_FALSE(MouseButtonOf(SDL_BUTTON_X1, b));
}

} // namespace
