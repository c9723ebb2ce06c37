/*
 * Owns the shared seed, which starts at 0 until Randomize sets it to a clock value from 0 to
 * 86,399,999.
 */
#include "game/random.h"

#include <chrono>

uint32_t RandSeed = 0;

void Randomize() {
  using namespace std::chrono;
  auto now = system_clock::now().time_since_epoch();
  auto ms = duration_cast<milliseconds>(now).count() % (24LL * 60 * 60 * 1000);
  RandSeed = static_cast<uint32_t>(ms);
}
