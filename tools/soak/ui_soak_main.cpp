// vorlix-ui-soak [--minutes N] [--seed S] [--gdata DIR]: the whole game in a window, driven by
// random keys and clicks from its main menu for N minutes (fractions allowed) over a scratch copy
// of the data folder, which is removed at the end. Prints a progress line a minute and, for the
// first fault, the seed and the last inputs. Exit status 0 when no fault was found.

#include <iostream>

#include "tools/soak/ui_soak_run.h"

int main(int argc, char** argv) {
  TSoakOptions options;
  if (!ParseSoakOptions(argc, argv, "vorlix-ui-soak", options)) return 2;
  std::cout << "ui-soak: " << options.Minutes << " minutes, seed " << options.Seed << std::endl;

  const TUiSoakReport r = RunUiSoak(options, std::cout);
  if (!r.Opened) return 2;
  std::cout << "ui-soak: " << r.Frames << " frames, " << r.Steps << " playing steps, " << r.Games
            << " levels begun, " << r.EditorVisits << " editor visits, " << r.Restarts
            << " restarts, " << r.Faults << " faults" << std::endl;
  return r.Faults == 0 ? 0 : 1;
}
