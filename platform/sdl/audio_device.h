#pragma once
// The SDL2_mixer audio device and the named sound effects. Channel 0 is kept for wav music;
// the others play waves, and a busy wave takes another channel, so it overlaps itself.

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kWavMusicChannel = 0;

bool OpenAudioDevice();
void CloseAudioDevice();
bool AudioDeviceOpen();

// Mixer volume 0..128 for a volume in hundredths of a decibel (0 = full): gain 10^(v / 2000).
int MixVolumeFromHundredths(int32_t hundredths);

// Adds or replaces a named wave from a WAV image; false when it cannot be decoded.
bool AddWave(const std::string& name, const void* data, size_t size);
// The waves stored inside the program.
void AddBuiltInWaves();
// Names compare without case; an unknown name is ignored (false).
bool PlayWave(const std::string& name);
void StopWave(const std::string& name);
int PlayingWaveCopies(const std::string& name);
void SetWaveVolume(int32_t hundredths);
