/*
 * Routes system calls through one table built on first use and returned by reference, so replacing
 * a member changes that call for later callers until it is put back.
 */
#include "platform/file_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

TFileCalls& FileCalls() {
  static TFileCalls calls{
      [](const char* path, int flags, mode_t mode) { return open(path, flags, mode); },
      [](char* pattern, int flags) { return mkostemp(pattern, flags); },
      [](int fd, int operation) { return flock(fd, operation); },
      [](int fd, void* buffer, size_t count, off_t offset) {
        return pread(fd, buffer, count, offset);
      },
      [](const char* from, const char* to) { return link(from, to); }};
  return calls;
}
