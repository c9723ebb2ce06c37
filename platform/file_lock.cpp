#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr mode_t kNewFileMode = 0644;

// Non-blocking: a FIFO put in the file's place must not hold the game up.
int OpenOrCreate(const std::string& path, bool& created) {
  created = false;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0 || errno != ENOENT) return fd;
  created = true;
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CREAT | O_CLOEXEC, kNewFileMode);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

TFileLock::TFileLock(const std::string& path) : path_(path) {
  for (;;) {
    const int fd = OpenOrCreate(path, created_);
    if (fd < 0) {
      state_ = errno == ENOENT ? TFileState::Missing : TFileState::Unreadable;
      return;
    }
    int locked;
    while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    // While this one waited, another holder may have put a new file in its place.
    struct stat held, standing;
    if (locked == 0 && fstat(fd, &held) == 0 && stat(path.c_str(), &standing) == 0 &&
        SameFile(held, standing)) {
      fd_ = fd;
      state_ = S_ISREG(held.st_mode) ? TFileState::File : TFileState::NotAFile;
      return;
    }
    close(fd);
    if (locked != 0) {
      state_ = TFileState::Unreadable;
      return;
    }
  }
}

TFileLock::~TFileLock() {
  if (fd_ < 0) return;
  // The empty file made for the lock goes again when nothing was written in its place.
  struct stat held, standing;
  if (created_ && fstat(fd_, &held) == 0 && held.st_size == 0 &&
      stat(path_.c_str(), &standing) == 0 && SameFile(held, standing))
    unlink(path_.c_str());
  close(fd_); // the lock goes with the descriptor
}

TFileState TFileLock::Read(std::vector<uint8_t>& data, size_t most) const {
  data.clear();
  if (state_ != TFileState::File) return state_;
  data.resize(most);
  size_t got = 0;
  while (got < most) {
    const ssize_t n = pread(fd_, data.data() + got, most - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      data.clear();
      return TFileState::Unreadable;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  data.resize(got);
  return TFileState::File;
}
