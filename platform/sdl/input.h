#pragma once
// Keyboard, mouse and joystick in the terms the game uses: Windows virtual-key codes, 8-bit
// characters, the form's mouse buttons and the joystick's direction and button bits.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

union SDL_Event;

// Virtual-key code of an SDL key (SDL_Scancode, SDL_Keycode); 0 for keys without one.
// Letters follow the keyboard layout, digits and the numpad their place (whatever NumLock).
int VirtualKeyOf(int scancode, int keycode);

// Key states by virtual-key code: 0x80 while down, else 0.
using TKeyTable = std::array<uint8_t, 256>;
void ReadKeyTable(TKeyTable& keys);

// The characters of UTF-8 text that Latin-1 holds, as 8-bit codes; others are dropped.
std::string Utf8ToLatin1(std::string_view text);

// The form's mouse buttons.
enum class TMouseButton { Left, Right, Middle };
// False for buttons the form does not know (SDL's extra buttons).
bool MouseButtonOf(uint8_t sdlButton, TMouseButton& button);
// The pointer position in window pixels.
void MousePosition(int& x, int& y);

namespace JoystickAxis {
constexpr int32_t Range = 1000;  // readings run -Range..Range
constexpr int32_t DeadZone = 50; // a direction is held beyond this
} // namespace JoystickAxis

// The joystick state bits (the hero control reads the same values).
namespace JoystickState {
constexpr uint32_t Up = 0x01, Down = 0x02, Left = 0x04, Right = 0x08, Button1 = 0x10,
                   Button2 = 0x20, Button3 = 0x40;
}

// SDL's axis reading -32768..32767 on the range -1000..1000.
int32_t ScaleJoystickAxis(int16_t raw);
// Direction bits from scaled axes (y grows downwards) and button bits from buttons 1..3.
uint32_t JoystickBits(int32_t x, int32_t y, bool button1, bool button2, bool button3);

// The first joystick, opened when input starts and whenever one is plugged in.
void OpenJoystick();
void CloseJoystick();
// Follows joysticks being plugged in and out.
void HandleJoystickDevice(const SDL_Event& event);
// Direction and button bits of the open joystick; 0 without one.
uint32_t ReadJoystickBits();
