/*
 * Replaces entries of the shared FileCalls() table with functions that fail with a chosen errno or
 * pass the call on. A wrapping fault keeps the entry it found, so faults stack and the newest is
 * asked first; NoLocks and NoHardLinks drop what was there. The destructor puts back the whole
 * table as the constructor copied it, so objects that overlap must end in reverse order.
 */
#include "support/file_faults.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <memory>

namespace {

// Compares text only, without resolving links or relative parts; folder must not be empty. For
// /a/b, the path /a/b/c is inside, while /a/bc and /a/b itself are not.
bool Inside(const std::string& folder, const char* path) {
  const std::string p(path);
  return p.size() > folder.size() && p.compare(0, folder.size(), folder) == 0 &&
         (folder.back() == '/' || p[folder.size()] == '/');
}

// O_CREAT counts even with O_RDONLY, since such an open can make a file.
bool Writes(int flags) {
  return (flags & O_CREAT) || (flags & O_ACCMODE) != O_RDONLY;
}

} // namespace

TFileFaults::TFileFaults() : system_(FileCalls()) {}

TFileFaults::~TFileFaults() {
  FileCalls() = system_;
}

void TFileFaults::LocksNeedWriting() {
  // The capture is evaluated before the assignment, so lock holds the previous entry and not this
  // function itself.
  FileCalls().Lock = [lock = FileCalls().Lock](int fd, int operation) {
    if ((operation & LOCK_EX) && (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
      errno = EBADF;
      return -1;
    }
    return lock(fd, operation);
  };
}

void TFileFaults::NoLocks() {
  FileCalls().Lock = [](int, int) {
    errno = ENOLCK;
    return -1;
  };
}

void TFileFaults::ReadOnly(const std::string& folder) {
  TFileCalls& calls = FileCalls();
  calls.Open = [folder, open = calls.Open](const char* path, int flags, mode_t mode) {
    if (Inside(folder, path) && Writes(flags)) {
      errno = EROFS;
      return -1;
    }
    return open(path, flags, mode);
  };
  // Making a temporary file always writes, so the flags are not looked at.
  calls.MakeTemporary = [folder, make = calls.MakeTemporary](char* pattern, int flags) {
    if (Inside(folder, pattern)) {
      errno = EROFS;
      return -1;
    }
    return make(pattern, flags);
  };
}

void TFileFaults::FailReads(int n) {
  // The count is shared, so copies of the function use up the same n.
  auto left = std::make_shared<int>(n);
  FileCalls().ReadAt = [left, read = FileCalls().ReadAt](int fd, void* buffer, size_t count,
                                                         off_t offset) -> ssize_t {
    if (*left > 0) {
      --*left;
      errno = EIO;
      return -1;
    }
    return read(fd, buffer, count, offset);
  };
}

void TFileFaults::FoldersUnreadable() {
  FileCalls().Open = [open = FileCalls().Open](const char* path, int flags, mode_t mode) {
    if (flags & O_DIRECTORY) {
      errno = EACCES;
      return -1;
    }
    return open(path, flags, mode);
  };
}

void TFileFaults::NoHardLinks(int error) {
  FileCalls().Link = [error](const char*, const char*) {
    errno = error;
    return -1;
  };
}

void TFileFaults::FailOpens(const std::string& path, int error, int n) {
  auto left = std::make_shared<int>(n);
  FileCalls().Open = [path, error, left, open = FileCalls().Open](const char* name, int flags,
                                                                  mode_t mode) {
    // Only an exact match of the path text uses up one of the n failures.
    if (*left > 0 && path == name) {
      --*left;
      errno = error;
      return -1;
    }
    return open(name, flags, mode);
  };
}

void TFileFaults::AfterRead(std::function<void()> then) {
  FileCalls().ReadAt = [then = std::move(then), read = FileCalls().ReadAt](
                           int fd, void* buffer, size_t count, off_t offset) {
    const ssize_t n = read(fd, buffer, count, offset);
    // Runs after a failed or empty read too, unlike AfterLink, which waits for a success.
    then();
    return n;
  };
}

void TFileFaults::AfterLink(std::function<void()> then) {
  FileCalls().Link = [then = std::move(then), link = FileCalls().Link](const char* from,
                                                                       const char* to) {
    const int made = link(from, to);
    if (made == 0) then();
    return made;
  };
}
