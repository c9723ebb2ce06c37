#include "platform/byte_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <new>

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data) {
  // A folder opens as a stream too, with a size that is no size.
  if (!FileExists(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) return false;
  in.seekg(0, std::ios::beg);
  try {
    data.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (size > 0) in.read(reinterpret_cast<char*>(data.data()), size);
  return static_cast<bool>(in) || in.gcount() == size;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool WriteFileReplacing(const std::string& path, const void* data, size_t size) {
  std::string temp = path + ".tmp";
  FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) return false;
  bool ok = std::fwrite(data, 1, size, out) == size;
  ok = (std::fflush(out) == 0) && ok;
  ok = (std::fclose(out) == 0) && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}
