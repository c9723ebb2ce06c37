/*
 * Builds a game form whose services are recorders and scripted answers, and drives it by calling
 * its timer directly. The service functions hold pointers into this object, which is why it can be
 * neither copied nor moved. Keys set between ticks are seen at the next poll and stay held until
 * changed, while recordings grow until ClearRecordings.
 */
#include "support/host.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "game/program.h"
#include "game/random.h"

THeadlessHost::THeadlessHost(uint32_t seed) {
  // mkdtemp overwrites the six X characters in place, so the string must be writable and end with
  // them.
  std::string pattern = (std::filesystem::temp_directory_path() / "vorlix-host-XXXXXX").string();
  // The destructor removes the folder, so never fall back to a shared one.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the test host");
  dir_ = pattern;
  form_.ExeDir = dir_.string() + "/";
  // The seed lives outside the host, so creating a second host also restarts the sequence for the
  // first.
  RandSeed = seed;
  form_.SoundOn = 1;

  TServices& s = form_.Services;
  s.DrawFrame = [this] { ++Frames; };
  s.UpdateFrontEnd = [this] { ++FrontEndSteps; };
  s.UpdateEditorCamera = [this] { ++EditorSteps; };
  s.PollInput = [this] { return input_; };
  s.ShowMessage = [this](const std::string& text) { Messages.push_back(text); };
  ConnectFakeAudio();
}

void THeadlessHost::ConnectFakeAudio() {
  TAudioServices& a = form_.Services.Audio;
  // The functions below refer to the Audio member itself, so they stay valid after this method
  // returns.
  THostAudio& h = Audio;
  a.PlayWave = [this](const std::string& name) { Sounds.push_back(name); };
  a.StopWave = [&h](const std::string& name) { h.StoppedWaves.push_back(name); };
  a.SetWaveVolume = [&h](int32_t v) { h.WaveVolume = v; };
  a.OpenWavMusic = [&h] {
    ++h.WavOpens;
    return true;
  };
  a.CloseWavMusic = [&h] { ++h.WavCloses; };
  a.PlayWavMusic = [&h](const std::string& path) {
    h.WavTracks.push_back(path);
    h.WavEnded = h.WavPaused = h.WavStopped = false;
    return true;
  };
  a.SetWavMusicVolume = [&h](int32_t v) { h.WavVolume = v; };
  // A track marked as ended while paused is reported only after it is resumed.
  a.WavMusicEnded = [&h] { return h.WavEnded && !h.WavPaused && !h.WavStopped; };
  a.PauseWavMusic = [&h] { h.WavPaused = true; };
  a.ResumeWavMusic = [&h] { h.WavPaused = false; };
  a.StopWavMusic = [&h] { h.WavStopped = true; };
  a.PlayStreamMusic = [&h](const std::string& path) {
    h.StreamTracks.push_back(path);
    h.StreamFinished = h.StreamPaused = h.StreamStopped = false;
    return true;
  };
  a.PauseStreamMusic = [&h] { h.StreamPaused = true; };
  a.ResumeStreamMusic = [&h] { h.StreamPaused = false; };
  a.StopStreamMusic = [&h] { h.StreamStopped = true; };
  // Reading clears the flag, so each finish is reported once.
  a.TakeStreamMusicFinished = [&h] { return std::exchange(h.StreamFinished, false); };
}

THeadlessHost::~THeadlessHost() {
  std::error_code ec;
  // The error code form does not throw on a file system error, which matters in a destructor.
  std::filesystem::remove_all(dir_, ec);
}

int32_t THeadlessHost::Tick(int32_t lag) {
  return dtimerTimer(form_, lag);
}

void THeadlessHost::Steps(int n) {
  for (int i = 0; i < n; ++i) Tick(kStepMs);
}

void THeadlessHost::SetKey(int vk, bool down) {
  // The cast keeps the index within 0 to 255.
  input_.Keys[static_cast<uint8_t>(vk)] = down ? 0x80 : 0;
}

void THeadlessHost::ClearRecordings() {
  Sounds.clear();
  Messages.clear();
  Audio.StoppedWaves.clear();
  Audio.WavTracks.clear();
  Audio.StreamTracks.clear();
  // Volumes, player flags and the open and close counts are kept.
  Frames = FrontEndSteps = EditorSteps = 0;
}

void THeadlessHost::WriteFile(const std::string& relative, const std::vector<uint8_t>& bytes) {
  std::filesystem::path path = dir_ / relative;
  std::filesystem::create_directories(path.parent_path());
  // An existing file is replaced.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}
