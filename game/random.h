#pragma once
// The program's one linear congruential generator.

#include <cstdint>

extern uint32_t RandSeed;

inline void AdvanceRandSeed() {
  RandSeed = RandSeed * 134775813u + 1u;
}
// Uniform integer in [0, n); advances the seed first.
inline int32_t Random(int32_t n) {
  AdvanceRandSeed();
  uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(n)) * RandSeed;
  return static_cast<int32_t>(product >> 32);
}
// Uniform real in [0, 1); advances the seed first.
inline double Random() {
  AdvanceRandSeed();
  return RandSeed * (1.0 / 4294967296.0);
}
// Seeds from the UTC milliseconds since midnight.
void Randomize();
