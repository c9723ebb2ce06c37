/*
 * Gives soak programs their command-line options, memory readings, run clock and random frame
 * lags. Memory figures come from Linux and glibc, and the clock counts from its own construction.
 */
#include "tools/soak/soak_common.h"

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

bool ParseSoakOptions(int argc, char** argv, const char* program, TSoakOptions& options) {
  // The default is the folder beside the executable, wherever the program is started from; it is
  // set before parsing so that --gdata can replace it.
  options.Gdata =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "gdata").string();
  const auto usage = [program] {
    std::cerr << "usage: " << program << " [--minutes N] [--seed S] [--gdata DIR]\n";
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Every option takes a value, so a last word standing alone ends in the usage text.
    if (i + 1 >= argc) return usage();
    const std::string value = argv[++i];
    try {
      if (arg == "--minutes")
        options.Minutes = std::stod(value);
      else if (arg == "--seed")
        options.Seed = static_cast<uint32_t>(std::stoul(value));
      else if (arg == "--gdata")
        options.Gdata = value;
      else
        return usage();
    } catch (const std::exception&) {
      // std::stod and std::stoul throw on text that is no number or is out of range.
      return usage();
    }
  }
  if (!std::filesystem::is_directory(std::filesystem::path(options.Gdata) / "levels")) {
    std::cerr << program << ": no levels in " << options.Gdata << "\n";
    return false;
  }
  return true;
}

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long total = 0, resident = 0;
  statm >> total >> resident;
  // statm counts pages: 256 pages of 4096 bytes make 1 MiB.
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double HeapMiB() {
  return static_cast<double>(mallinfo2().uordblks) / (1 << 20);
}

TSoakClock::TSoakClock(double minutes)
    : start_(TClock::now()),
      end_(start_ + std::chrono::duration_cast<TClock::duration>(
                        std::chrono::duration<double, std::ratio<60>>(minutes))),
      nextMinute_(start_ + std::chrono::minutes(1)) {}

long TSoakClock::DueMinute() {
  const auto now = TClock::now();
  if (now < nextMinute_) return 0;
  // Moves on by one minute per call, so after a stall until 3:10 three calls in a row return 3
  // before 0 comes back.
  nextMinute_ += std::chrono::minutes(1);
  return std::chrono::duration_cast<std::chrono::minutes>(now - start_).count();
}

bool TSoakClock::Over() const {
  return TClock::now() >= end_;
}

int32_t RandomLag(TSoakRandom& random) {
  if (random.Chance(150)) return random.Between(26, 1000); // up to ten steps at once
  if (random.Chance(50)) return random.Between(1, 24);
  return 25;
}
