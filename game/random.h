#pragma once
// The program's one linear congruential generator.

#include <cstdint>

extern uint32_t RandSeed;

// Uniform integer in [0, n); advances the seed first.
int32_t Random(int32_t n);
// Uniform real in [0, 1); advances the seed first.
double Random();
// Seeds from the UTC milliseconds since midnight.
void Randomize();
