#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class TTempFolder {
public:
  TTempFolder() {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("vorlix_engine_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(path_);
  }
  ~TTempFolder() { std::filesystem::remove_all(path_); }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  // The folder with a trailing slash.
  std::string Dir() const { return path_.string() + "/"; }

  // An empty file at the relative path, folders made as needed.
  std::string Touch(const std::string& relative) const {
    const std::filesystem::path p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p).put('x');
    return p.string();
  }

private:
  std::filesystem::path path_;
};
