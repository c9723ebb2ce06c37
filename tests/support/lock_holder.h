#pragma once
// Holds the lock on a file from a descriptor of its own, as another program would, until it ends.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

class TOtherLockHolder {
public:
  explicit TOtherLockHolder(const std::string& path) : fd_(open(path.c_str(), O_RDONLY)) {
    locked_ = fd_ >= 0 && flock(fd_, LOCK_EX) == 0;
  }
  ~TOtherLockHolder() {
    if (fd_ >= 0) close(fd_);
  }
  TOtherLockHolder(const TOtherLockHolder&) = delete;
  TOtherLockHolder& operator=(const TOtherLockHolder&) = delete;
  bool Locked() const { return locked_; }

private:
  int fd_;
  bool locked_ = false;
};
