// vorlix-soak [--minutes N] [--seed S] [--gdata DIR]: plays the sample levels headless for N
// minutes (fractions allowed) and reports the steps played, memory over time and every fault.
// Exit status 0 when no fault was found.

#include <iostream>

#include "tools/soak/soak_run.h"

int main(int argc, char** argv) {
  TSoakOptions options;
  if (!ParseSoakOptions(argc, argv, "vorlix-soak", options)) return 2;

  const TSoakReport r = RunSoak(options, std::cout);
  std::cout << "soak: " << r.Steps << " steps in " << r.Ticks << " ticks, " << r.Games << " games, "
            << r.Levels << " levels, " << r.Saves << " quick saves (" << r.Loads
            << " loaded back), " << r.Faults << " faults" << std::endl;
  return r.Faults == 0 ? 0 : 1;
}
