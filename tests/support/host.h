#pragma once
// The headless game host: the form with the platform replaced by fakes. Ticks run with a fixed
// lag, input comes from a script, sounds are recorded, and ExeDir is a fresh temporary folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/form.h"

// The fake audio device: what the game asked of the wave list and of the two music players.
// A test ends a track by setting WavEnded or StreamFinished.
struct THostAudio {
  std::vector<std::string> StoppedWaves;
  int32_t WaveVolume = 0;
  int WavOpens = 0;
  int WavCloses = 0;
  std::vector<std::string> WavTracks; // files started on the wav player, in order
  int32_t WavVolume = 0;
  bool WavEnded = false;
  bool WavPaused = false;
  bool WavStopped = false;
  std::vector<std::string> StreamTracks; // files started on the ogg/mp3 player, in order
  bool StreamFinished = false;           // taken by the game's next poll
  bool StreamPaused = false;
  bool StreamStopped = false;
};

class THeadlessHost {
public:
  explicit THeadlessHost(uint32_t seed = 12345);
  ~THeadlessHost();
  THeadlessHost(const THeadlessHost&) = delete;
  THeadlessHost& operator=(const THeadlessHost&) = delete;

  Tvform& Form() { return form_; }
  TWorld& World() { return *form_.World; }
  const std::filesystem::path& Dir() const { return dir_; }

  // One frame tick of lag milliseconds; the fixed steps it ran.
  int32_t Tick(int32_t lag = 25);
  // n fixed 25 ms steps, one per tick.
  void Steps(int n);

  // Scripted input that the next polls return.
  void SetKey(int vk, bool down);
  void SetJoystick(uint32_t bits) { input_.Joystick = bits; }
  void ReleaseAll() { input_ = {}; }

  // Forgets what was recorded so far (sounds, tracks, messages, counts), so that a long run
  // keeps its recordings bounded.
  void ClearRecordings();

  // Writes a file under ExeDir (a relative path with forward slashes), creating folders.
  void WriteFile(const std::string& relative, const std::vector<uint8_t>& bytes);

  std::vector<std::string> Sounds; // names passed to the wave player, in order
  THostAudio Audio;
  std::vector<std::string> Messages; // message boxes shown
  int Frames = 0;                    // frames drawn
  int FrontEndSteps = 0;
  int EditorSteps = 0;

private:
  void ConnectFakeAudio();

  Tvform form_;
  TInputState input_;
  std::filesystem::path dir_;
};
