#pragma once
// What both soaks share: their command line, the frame lags they play and the memory figures
// of their progress lines.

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

// A frame tick's lag in ms: mostly 25; now and then a short one, or a long one of up to ten
// steps at once.
int32_t RandomLag(std::mt19937& random);
