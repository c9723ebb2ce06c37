// vorlix-soak [--minutes N] [--seed S] [--gdata DIR]: plays the sample levels headless for N
// minutes (fractions allowed) and reports the steps played, memory over time and every fault.
// Exit status 0 when no fault was found.

#include <filesystem>
#include <iostream>
#include <string>

#include "tools/soak/soak_run.h"

namespace {

int Usage() {
  std::cerr << "usage: vorlix-soak [--minutes N] [--seed S] [--gdata DIR]\n";
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  TSoakOptions options;
  options.Gdata =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "gdata").string();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    try {
      if (arg == "--minutes")
        options.Minutes = std::stod(value);
      else if (arg == "--seed")
        options.Seed = static_cast<uint32_t>(std::stoul(value));
      else if (arg == "--gdata")
        options.Gdata = value;
      else
        return Usage();
    } catch (const std::exception&) {
      return Usage();
    }
  }
  if (!std::filesystem::is_directory(std::filesystem::path(options.Gdata) / "levels")) {
    std::cerr << "vorlix-soak: no levels in " << options.Gdata << "\n";
    return 2;
  }

  const TSoakReport r = RunSoak(options, std::cout);
  std::cout << "soak: " << r.Steps << " steps in " << r.Ticks << " ticks, " << r.Games << " games, "
            << r.Levels << " levels, " << r.Saves << " quick saves (" << r.Loads
            << " loaded back), " << r.Faults << " faults" << std::endl;
  return r.Faults == 0 ? 0 : 1;
}
