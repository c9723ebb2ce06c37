#pragma once
// The sound effects stored inside the program: WAV images by name, synthesised at build time.

#include <cstddef>

struct TBuiltInWave {
  const char* Name;
  const unsigned char* Data;
  size_t Size;
};

extern const TBuiltInWave kBuiltInWaves[];
extern const size_t kBuiltInWaveCount;
