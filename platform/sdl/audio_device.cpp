/*
 * Opens the SDL mixer and plays short waves from a table keyed by lower-case name. The open flag,
 * the volume and the table are shared by all functions here. The device must be open before waves
 * are added, and closing it frees them, so they have to be added again after a reopen. Playing,
 * stopping and counting look the wave up first and treat an unknown name as nothing to do.
 */
#include "platform/sdl/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "platform/sdl/audio_music.h"
#include "platform/sdl/built_in_waves.h"
#include "platform/sound_cards.h"

namespace {

constexpr int kInitialChannels = 32, kMaxChannels = 256;

bool deviceOpen = false;
int waveVolume = MIX_MAX_VOLUME;
// The table owns its chunks: they are freed on replacement or when the device closes.
std::map<std::string, Mix_Chunk*> waves; // by lower-case name

std::string Key(const std::string& name) {
  std::string key = name;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

Mix_Chunk* FindWave(const std::string& name) {
  auto it = waves.find(Key(name));
  return it == waves.end() ? nullptr : it->second;
}

// SDL falls back to ALSA when no sound server answers; without a card ALSA only prints a page of
// errors before the open fails, so it is not tried. A driver the user names is always tried.
bool AlsaWithoutCard() {
  const char* driver = SDL_GetCurrentAudioDriver();
  return !SDL_getenv("SDL_AUDIODRIVER") && driver && SDL_strcmp(driver, "alsa") == 0 &&
         !HasAlsaPlaybackDevice("/dev/snd");
}

} // namespace

bool OpenAudioDevice() {
  if (deviceOpen) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (AlsaWithoutCard()) {
    // Each failure path undoes the steps that succeeded before it, so a later call can start
    // afresh.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3); // a missing codec only silences its tracks
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kInitialChannels);
  // Reserved channels are passed over when a wave asks for any free one, which keeps the music
  // channel out of their reach.
  Mix_ReserveChannels(kWavMusicChannel + 1);
  deviceOpen = true;
  return true;
}

void CloseAudioDevice() {
  if (!deviceOpen) return;
  CloseMusicPlayers();
  // Playback halts before the chunks it reads from are freed.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : waves) Mix_FreeChunk(chunk);
  waves.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

bool AudioDeviceOpen() {
  return deviceOpen;
}

int MixVolumeFromHundredths(int32_t hundredths) {
  // Hundredths of a decibel become a linear gain, with values above 0 counted as 0: -2000 gives
  // 0.1, and 12.8 of 128 rounds to 13.
  double gain = std::pow(10.0, std::min(hundredths, 0) / 2000.0);
  return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

bool AddWave(const std::string& name, const void* data, size_t size) {
  if (!deviceOpen) return false;
  // The final 1 lets the mixer close the reader, on failure too. Loading comes before the table is
  // touched, so bad data leaves an older wave of that name in place.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
  if (!chunk) return false;
  Mix_VolumeChunk(chunk, waveVolume);
  Mix_Chunk*& slot = waves[Key(name)];
  if (slot) {
    // The slot still holds the old chunk here, so this stops its copies before it is freed.
    StopWave(name);
    Mix_FreeChunk(slot);
  }
  slot = chunk;
  return true;
}

void AddBuiltInWaves() {
  for (size_t i = 0; i < kBuiltInWaveCount; ++i)
    AddWave(kBuiltInWaves[i].Name, kBuiltInWaves[i].Data, kBuiltInWaves[i].Size);
}

bool PlayWave(const std::string& name) {
  Mix_Chunk* chunk = FindWave(name);
  if (!chunk) return false;
  int channel = Mix_PlayChannel(-1, chunk, 0);
  // An argument of -1 only asks for the current channel count.
  int channels = Mix_AllocateChannels(-1);
  if (channel < 0 && channels < kMaxChannels) {
    // Every channel is busy: make room rather than drop the sound.
    Mix_AllocateChannels(std::min(channels * 2, kMaxChannels));
    // Doubling goes from 32 up to 256; with all of those busy the wave is not played.
    channel = Mix_PlayChannel(-1, chunk, 0);
  }
  return channel >= 0;
}

void StopWave(const std::string& name) {
  Mix_Chunk* chunk = FindWave(name);
  if (!chunk) return;
  int channels = Mix_AllocateChannels(-1);
  for (int c = kWavMusicChannel + 1; c < channels; ++c)
    if (Mix_Playing(c) && Mix_GetChunk(c) == chunk) Mix_HaltChannel(c);
}

int PlayingWaveCopies(const std::string& name) {
  Mix_Chunk* chunk = FindWave(name);
  if (!chunk) return 0;
  int copies = 0, channels = Mix_AllocateChannels(-1);
  for (int c = kWavMusicChannel + 1; c < channels; ++c)
    if (Mix_Playing(c) && Mix_GetChunk(c) == chunk) ++copies;
  return copies;
}

void SetWaveVolume(int32_t hundredths) {
  // Kept as well as applied, so that waves added later start at the same volume.
  waveVolume = MixVolumeFromHundredths(hundredths);
  for (auto& [name, chunk] : waves) Mix_VolumeChunk(chunk, waveVolume);
}
