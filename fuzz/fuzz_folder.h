#pragma once
// A program folder of the fuzz target's own under TMPDIR (best a memory file system such as
// /dev/shm), removed at exit, and whole-file writes into it.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class TFuzzFolder {
public:
  TFuzzFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vorlix-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern + "/";
    std::filesystem::create_directories(dir_ + "gdata/levels");
  }
  ~TFuzzFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TFuzzFolder(const TFuzzFolder&) = delete;
  TFuzzFolder& operator=(const TFuzzFolder&) = delete;

  // The folder with its trailing slash: the ExeDir of the fuzzed form.
  const std::string& Dir() const { return dir_; }
  std::string Path(const std::string& relative) const { return dir_ + relative; }

  void Write(const std::string& relative, const uint8_t* data, size_t size) const {
    FILE* out = std::fopen(Path(relative).c_str(), "wb");
    if (!out) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
    if (std::fclose(out) != 0) std::abort();
  }

private:
  std::string dir_;
};
