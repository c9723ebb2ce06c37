#pragma once
// Ogg Vorbis files of mono 16-bit samples, encoded in-process.

#include <cstdint>
#include <string>
#include <vector>

// quality: Vorbis VBR quality -0.1 .. 1. False when the encoder or the file fails.
bool WriteOggFile(const std::string& path, const std::vector<int16_t>& samples, int32_t sampleRate,
                  float quality);
