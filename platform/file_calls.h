#pragma once
// The system calls through which the file code opens, creates, locks, reads and links files.
// Tests put calls that fail as a file system would in their place.

#include <sys/types.h>

#include <functional>

struct TFileCalls {
  std::function<int(const char* path, int flags, mode_t mode)> Open;
  std::function<int(char* pattern, int flags)> MakeTemporary; // mkostemp
  std::function<int(int fd, int operation)> Lock;             // flock
  std::function<ssize_t(int fd, void* buffer, size_t count, off_t offset)> ReadAt;
  std::function<int(const char* from, const char* to)> Link;
};

// The calls in use: the system's own unless a test replaced them.
TFileCalls& FileCalls();
