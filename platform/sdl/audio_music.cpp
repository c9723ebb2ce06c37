/*
 * Plays one fully loaded chunk on the wav channel and one streamed track through the mixer's music
 * calls, each held in a file-level pointer and released before its successor loads. Wav calls take
 * effect between OpenWavMusic and CloseWavMusic, while PlayStreamMusic asks for the device itself.
 * The end of a wav track is polled from its channel; the end of a stream comes through a hook that
 * sets an atomic flag.
 */
#include "platform/sdl/audio_music.h"

#include <SDL_mixer.h>

#include <atomic>

#include "platform/sdl/audio_device.h"

namespace {

bool wavOpen = false;
// Tells a requested stop from a natural end, as the channel is idle after both.
bool wavStopped = false;
Mix_Chunk* wavTrack = nullptr;
int wavVolume = MIX_MAX_VOLUME;

Mix_Music* stream = nullptr;
// Set on the audio thread when the stream ends, and also by every halt (cleared after those).
std::atomic<bool> streamFinished{false};

void SDLCALL OnStreamFinished() {
  streamFinished.store(true);
}

void DropWavTrack() {
  Mix_HaltChannel(kWavMusicChannel);
  if (wavTrack) Mix_FreeChunk(wavTrack);
  wavTrack = nullptr;
}

void HaltStream() {
  Mix_HaltMusic(); // runs the finished hook at once when a stream was playing
  // Must follow the halt: cleared before it, the flag would be raised again and a stop would pass
  // for a finished track.
  streamFinished.store(false);
}

void DropStream() {
  HaltStream();
  if (stream) Mix_FreeMusic(stream);
  stream = nullptr;
}

} // namespace

bool OpenWavMusic() {
  wavOpen = AudioDeviceOpen();
  return wavOpen;
}

void CloseWavMusic() {
  if (AudioDeviceOpen()) DropWavTrack();
  wavOpen = false;
}

bool PlayWavMusic(const std::string& path) {
  if (!wavOpen) return false;
  DropWavTrack();
  wavTrack = Mix_LoadWAV(path.c_str());
  if (!wavTrack) return false;
  Mix_Volume(kWavMusicChannel, wavVolume);
  if (Mix_PlayChannel(kWavMusicChannel, wavTrack, 0) < 0) {
    DropWavTrack();
    return false;
  }
  wavStopped = false;
  return true;
}

void SetWavMusicVolume(int32_t hundredths) {
  // Kept even while the player is closed, because PlayWavMusic applies it to the next track.
  wavVolume = MixVolumeFromHundredths(hundredths);
  if (wavOpen) Mix_Volume(kWavMusicChannel, wavVolume);
}

bool WavMusicEnded() {
  // A paused channel still counts as playing.
  return wavOpen && wavTrack && !wavStopped && !Mix_Playing(kWavMusicChannel);
}

void PauseWavMusic() {
  if (wavOpen) Mix_Pause(kWavMusicChannel);
}

void ResumeWavMusic() {
  if (wavOpen) Mix_Resume(kWavMusicChannel);
}

void StopWavMusic() {
  if (!wavOpen) return;
  Mix_HaltChannel(kWavMusicChannel);
  wavStopped = true;
}

bool PlayStreamMusic(const std::string& path) {
  if (!AudioDeviceOpen()) return false;
  DropStream();
  stream = Mix_LoadMUS(path.c_str());
  if (!stream) return false;
  Mix_HookMusicFinished(OnStreamFinished);
  Mix_VolumeMusic(MIX_MAX_VOLUME);
  if (Mix_PlayMusic(stream, 0) != 0) {
    DropStream();
    return false;
  }
  return true;
}

void PauseStreamMusic() {
  if (stream) Mix_PauseMusic();
}

void ResumeStreamMusic() {
  if (stream) Mix_ResumeMusic();
}

void StopStreamMusic() {
  if (stream) HaltStream();
}

bool TakeStreamMusicFinished() {
  // Reads and clears in one step, so an end reported by the audio thread in between is not lost.
  return streamFinished.exchange(false);
}

void CloseMusicPlayers() {
  CloseWavMusic();
  DropStream();
  Mix_HookMusicFinished(nullptr);
}
