#include "game/random.h"

#include <chrono>

uint32_t RandSeed = 0;

static void AdvanceSeed() {
  RandSeed = RandSeed * 134775813u + 1u;
}

int32_t Random(int32_t n) {
  AdvanceSeed();
  uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(n)) * RandSeed;
  return static_cast<int32_t>(product >> 32);
}

double Random() {
  AdvanceSeed();
  return RandSeed * (1.0 / 4294967296.0);
}

void Randomize() {
  using namespace std::chrono;
  auto now = system_clock::now().time_since_epoch();
  auto ms = duration_cast<milliseconds>(now).count() % (24LL * 60 * 60 * 1000);
  RandSeed = static_cast<uint32_t>(ms);
}
