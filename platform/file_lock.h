#pragma once
// An exclusive advisory lock (flock) on a file that writers replace by renaming a new one over it:
// once held, the lock is on the file that stands at the path, so holders never overlap. A missing
// file is created empty to be locked, and removed again with the lock unless a file was renamed
// over it meanwhile.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_file.h"

class TFileLock {
public:
  // Waits until the lock is held, or gives up when the file can be neither opened nor created.
  explicit TFileLock(const std::string& path);
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

  // The locked file's first bytes, up to most: File when read. Missing when nothing could be
  // locked because the file was missing and could not be created; NotAFile or Unreadable when
  // something else stands there or it cannot be read.
  TFileState Read(std::vector<uint8_t>& data, size_t most) const;

private:
  std::string path_;
  bool created_ = false;
  int fd_ = -1;
  TFileState state_ = TFileState::Missing;
};
