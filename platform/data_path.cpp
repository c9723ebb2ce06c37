#include "platform/data_path.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <vector>

namespace {

std::vector<std::string> SplitElements(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The entry of dir whose name equals element without case; the exact name wins, then the
// first in byte order, so the choice does not depend on the directory's order.
std::string MatchElement(const std::string& dir, const std::string& element) {
  if (Exists(dir + element)) return element;
  std::string found;
  if (DIR* d = opendir(dir.empty() ? "." : dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (strcasecmp(e->d_name, element.c_str()) == 0 && (found.empty() || e->d_name < found))
        found = e->d_name;
    }
    closedir(d);
  }
  return found.empty() ? element : found;
}

} // namespace

bool IsSafeRelativeName(std::string_view name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  if (name.find('\0') != std::string_view::npos) return false;
  for (const std::string& part : SplitElements(name))
    if (part == "..") return false;
  return true;
}

std::string ResolveDataPath(const std::string& exeDir, std::string_view relative) {
  std::string result = exeDir;
  if (!result.empty() && result.back() != '/') result += '/';
  std::vector<std::string> parts = SplitElements(relative);
  for (size_t i = 0; i < parts.size(); ++i) {
    result += MatchElement(result, parts[i]);
    if (i + 1 < parts.size()) result += '/';
  }
  // A folder path keeps its closing separator.
  if (!parts.empty() && (relative.back() == '\\' || relative.back() == '/')) result += '/';
  return result;
}
