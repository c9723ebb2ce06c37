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

// The audio device: sound effects by name and two independent music players, one for wav
// tracks and one for ogg and mp3 tracks. Volumes are in hundredths of a decibel (0 = full,
// negative = quieter).
struct TAudioServices {
  // Plays a named wave once; a busy wave overlaps itself. Names compare without case; an
  // unknown name is ignored.
  std::function<void(const std::string&)> PlayWave;
  // Stops every playing copy of the named wave.
  std::function<void(const std::string&)> StopWave;
  std::function<void(int32_t)> SetWaveVolume;

  // The wav player. Play starts a file from its beginning in place of the current one; false
  // when the file cannot be played (it then stays silent).
  std::function<bool()> OpenWavMusic;
  std::function<void()> CloseWavMusic;
  std::function<bool(const std::string&)> PlayWavMusic;
  std::function<void(int32_t)> SetWavMusicVolume;
  // True when the current track has played to its end; a stop or a pause is no end.
  std::function<bool()> WavMusicEnded;
  std::function<void()> PauseWavMusic;
  std::function<void()> ResumeWavMusic;
  std::function<void()> StopWavMusic;

  // The ogg/mp3 player. Play stops and frees the current player and starts a new one for the
  // file; false when the file cannot be played.
  std::function<bool(const std::string&)> PlayStreamMusic;
  std::function<void()> PauseStreamMusic;
  std::function<void()> ResumeStreamMusic;
  std::function<void()> StopStreamMusic;
  // True once for each track that played to its end since the last call.
  std::function<bool()> TakeStreamMusicFinished;
};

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
  // Sound effects and music.
  TAudioServices Audio;
  // A message to the player; the program shows it on stderr and in a box over the game window.
  std::function<void(const std::string&)> ShowMessage;
  // True once the program was asked to quit: waits for another program give up then.
  std::function<bool()> QuitRequested;
};
