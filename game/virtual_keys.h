#pragma once
// The virtual key codes the game reads, as the keyboard layer hands them over.

#include <cstdint>

namespace Vk {
constexpr uint16_t Back = 8, Return = 13, Shift = 16, Ctrl = 17, Pause = 19, Escape = 27,
                   Space = 32, Left = 37, Up = 38, Right = 39, Down = 40, Snapshot = 44, A = 65,
                   D = 68, S = 83, W = 87, Num0 = 96, Num1 = 97, Num2 = 98, Num3 = 99, Num4 = 100,
                   Num6 = 102, Num7 = 103, Num8 = 104, Num9 = 105, Add = 107, Subtract = 109,
                   F1 = 112, F3 = 114, F5 = 116, F7 = 118, F12 = 123, Oem7 = 222;
} // namespace Vk
