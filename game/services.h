#pragma once
// The narrow seams through which the rules reach outside the game core. The platform and the
// presentation fill them in at start-up; the headless test host fills them with fakes.
// An empty seam does nothing.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// Keyboard state by Windows virtual-key code, and the joystick state bits.
struct TInputState {
  std::array<uint8_t, 256> Keys{};
  uint32_t Joystick = 0;
};

namespace JoystickBit {
constexpr uint32_t Up = 0x01, Down = 0x02, Left = 0x04, Right = 0x08, Button1 = 0x10,
                   Button2 = 0x20, Button3 = 0x40;
}

struct TServices {
  // State steps and drawing that live in the presentation.
  std::function<void()> DrawFrame;
  std::function<void()> UpdateFrontEnd;
  std::function<void()> UpdateEditorCamera;
  std::function<void()> UpdateWaterDrift;
  std::function<void()> DrawLoadingScreen;
  // Loads world N's board pieces and pictures.
  std::function<void(int32_t)> LoadWorldAssets;
  // Loads ending picture 0 (end), 1 (end2) or 2 (thend) from a file, with TextureMinFilter.
  std::function<void(int32_t, const std::string&)> LoadEndingPicture;
  // Fresh keyboard and joystick state.
  std::function<TInputState()> PollInput;
  // Plays a named sound effect (names compare without case).
  std::function<void(const std::string&)> PlayWave;
  // The class library's message box.
  std::function<void(const std::string&)> ShowMessage;
};
