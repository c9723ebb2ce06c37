#include "tools/soak/soak_common.h"

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

bool ParseSoakOptions(int argc, char** argv, const char* program, TSoakOptions& options) {
  options.Gdata =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "gdata").string();
  const auto usage = [program] {
    std::cerr << "usage: " << program << " [--minutes N] [--seed S] [--gdata DIR]\n";
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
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
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double HeapMiB() {
  return static_cast<double>(mallinfo2().uordblks) / (1 << 20);
}

int32_t RandomLag(std::mt19937& random) {
  const auto between = [&random](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(random);
  };
  if (between(0, 149) == 0) return between(26, 1000);
  if (between(0, 49) == 0) return between(1, 24);
  return 25;
}
