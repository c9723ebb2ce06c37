#pragma once
// What both soaks share: their command line, the frame lags they play and the memory figures
// of their progress lines.

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

struct TSoakOptions {
  double Minutes = 1;
  uint32_t Seed = 1;
  std::string Gdata; // the sample data folder
};

// --minutes N (fractions allowed), --seed S, --gdata DIR; the data folder defaults to gdata/
// beside this program. False (after a usage line to stderr) on anything else or when the
// folder holds no levels.
bool ParseSoakOptions(int argc, char** argv, const char* program, TSoakOptions& options);

// Resident memory and the bytes malloc hands out, in MiB.
double ResidentMiB();
double HeapMiB();

// The seeded generator of a soak's choices.
class TSoakRandom {
public:
  explicit TSoakRandom(uint32_t seed) : engine_(seed) {}
  // True once in n draws.
  bool Chance(int32_t n) { return Between(0, n - 1) == 0; }
  int32_t Between(int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(engine_);
  }

private:
  std::mt19937 engine_;
};

// The run's clock: its end, and a progress line due once a minute.
class TSoakClock {
public:
  explicit TSoakClock(double minutes);
  // The whole minutes since the start when a progress line is due now; else 0.
  long DueMinute();
  bool Over() const;

private:
  using TClock = std::chrono::steady_clock;
  TClock::time_point start_, end_, nextMinute_;
};

// A frame tick's lag in ms: mostly 25; now and then a short one, or a long one of up to ten
// steps at once.
int32_t RandomLag(TSoakRandom& random);
