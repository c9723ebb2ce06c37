#pragma once
// RIFF/WAVE files of 16-bit PCM samples (interleaved when there are several channels).

#include <cstdint>
#include <string>
#include <vector>

std::vector<uint8_t> WavFileBytes(const std::vector<int16_t>& samples, int32_t sampleRate,
                                  int16_t channels = 1);
// False when the file could not be written.
bool WriteWavFile(const std::string& path, const std::vector<int16_t>& samples, int32_t sampleRate,
                  int16_t channels = 1);
