/*
 * Reads the link to the running executable and cuts the path after its last slash.
 */
#include "platform/program_folder.h"

#include <unistd.h>

#include <vector>

std::string ProgramFolder() {
  std::vector<char> buffer(4096);
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return "./";
    // readlink cuts a long path silently, so a full buffer means trying again with twice the size.
    if (static_cast<size_t>(n) < buffer.size()) {
      std::string path(buffer.data(), static_cast<size_t>(n));
      size_t slash = path.rfind('/');
      return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
    }
    if (buffer.size() >= (1u << 20)) return "./";
    buffer.resize(buffer.size() * 2);
  }
}
