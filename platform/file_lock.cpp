#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

#include "platform/file_calls.h"

namespace {

constexpr mode_t kNewFileMode = 0644;
constexpr auto kRetryEvery = std::chrono::milliseconds(20);

bool WritingRefused(int error) {
  return error == EACCES || error == EROFS || error == EISDIR;
}

// What no later try can open: no permission, a folder, a device, a link loop or a name too long.
// Any other failure (an I/O error, no descriptor left) may pass.
bool NeverOpens(int error) {
  return error == EACCES || error == EPERM || error == EISDIR || error == ELOOP || error == ENXIO ||
         error == ENODEV || error == ENAMETOOLONG;
}

bool IsLink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Open for writing where that is allowed: some file systems (NFS, CIFS) give an exclusive lock
// only on a file open for writing. Non-blocking: a FIFO put in the file's place must not hold
// the game up. Failed: Missing when nothing stands there and nothing can be made, or the open
// failed for now (failedNow); Unreadable when what stands there can never be opened; File when
// another made it meanwhile.
int OpenOrCreate(const std::string& path, bool& created, TFileState& failed, bool& failedNow) {
  created = false;
  failedNow = false;
  TFileCalls& calls = FileCalls();
  int fd = calls.Open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0 && WritingRefused(errno))
    fd = calls.Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd >= 0) return fd;
  if (errno != ENOENT && errno != ENOTDIR) {
    failedNow = !NeverOpens(errno);
    failed = failedNow ? TFileState::Missing : TFileState::Unreadable;
    return fd;
  }
  // Exclusive: what is made here is this holder's, and a link to nowhere is not followed.
  fd = calls.Open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, kNewFileMode);
  created = fd >= 0;
  if (fd < 0)
    failed = errno != EEXIST ? TFileState::Missing
             : IsLink(path)  ? TFileState::Unreadable
                             : TFileState::File;
  return fd;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// No hard links here: a file system without them, or a file bind-mounted from another.
bool NoHardLinks(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == EXDEV;
}

// Once for each file: the file system gives it no lock.
void NoteNoLock(const std::string& path, int error) {
  static std::mutex guard;
  static std::set<std::string> noted;
  const std::lock_guard<std::mutex> lock(guard);
  if (!noted.insert(path).second) return;
  std::fprintf(stderr, "\"%s\" cannot be locked (%s); it is read and written without a lock.\n",
               path.c_str(), std::strerror(error));
}

enum class TTry { Held, Unlocked, Busy, Replaced };

// Tries without blocking until the lock is held, the time is up or giveUp says so; Replaced once
// the holder has put a new file at the path: that file's lock is the one to have.
TTry TryLock(int fd, const struct stat& held, const std::string& path,
             std::chrono::steady_clock::time_point end, const std::function<bool()>& giveUp,
             int& error) {
  for (;;) {
    if (FileCalls().Lock(fd, LOCK_EX | LOCK_NB) == 0) return TTry::Held;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      error = errno;
      return TTry::Unlocked;
    }
    struct stat standing;
    if (stat(path.c_str(), &standing) == 0 && !SameFile(held, standing)) return TTry::Replaced;
    if (std::chrono::steady_clock::now() >= end || (giveUp && giveUp())) return TTry::Busy;
    std::this_thread::sleep_for(kRetryEvery);
  }
}

} // namespace

TFileLock::TFileLock(const std::string& path, const std::function<bool()>& giveUp,
                     std::chrono::milliseconds wait)
    : path_(LinkTarget(path)) {
  auto end = std::chrono::steady_clock::now() + wait;
  for (;;) {
    TFileState failed;
    const int fd = OpenOrCreate(path_, created_, failed, failedNow_);
    if (fd < 0 && failed == TFileState::File) continue;
    if (fd < 0) {
      state_ = failed;
      return;
    }
    struct stat held;
    const bool known = fstat(fd, &held) == 0;
    if (!known || !S_ISREG(held.st_mode)) {
      failedNow_ = !known;
      state_ = known ? TFileState::NotAFile : TFileState::Missing;
      close(fd);
      return;
    }
    int error = 0;
    const TTry tried = TryLock(fd, held, path_, end, giveUp, error);
    // While this one waited, another holder may have put a new file in its place, and may have
    // let the old one go already: the wait for the next holder starts anew.
    struct stat standing;
    if (tried == TTry::Replaced || (tried == TTry::Held && (stat(path_.c_str(), &standing) != 0 ||
                                                            !SameFile(held, standing)))) {
      close(fd);
      end = std::chrono::steady_clock::now() + wait;
      continue;
    }
    hold_ = tried == TTry::Held       ? TLockHold::Held
            : tried == TTry::Unlocked ? TLockHold::Unlocked
                                      : TLockHold::Busy;
    if (hold_ == TLockHold::Unlocked) NoteNoLock(path_, error);
    fd_ = fd;
    state_ = TFileState::File;
    return;
  }
}

TFileLock::~TFileLock() {
  if (fd_ < 0) return;
  // The empty file made for the lock goes again when nothing was written in its place; while
  // another holds the lock it is theirs to fill.
  struct stat held, standing;
  if (created_ && hold_ != TLockHold::Busy && fstat(fd_, &held) == 0 && held.st_size == 0 &&
      stat(path_.c_str(), &standing) == 0 && SameFile(held, standing))
    unlink(path_.c_str());
  close(fd_); // the lock goes with the descriptor
}

bool TFileLock::Read(std::vector<uint8_t>& data, size_t most) const {
  data.clear();
  if (fd_ < 0) return false;
  data.resize(most);
  size_t got = 0;
  while (got < most) {
    const ssize_t n =
        FileCalls().ReadAt(fd_, data.data() + got, most - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      data.clear();
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  data.resize(got);
  return true;
}

std::string TFileLock::KeepAside(std::string_view suffix) const {
  if (fd_ < 0) return {};
  struct stat held, aside;
  if (fstat(fd_, &held) != 0) return {};
  constexpr int kTries = 100;
  for (int n = 1; n <= kTries; ++n) {
    const std::string name = path_ + std::string(suffix) + (n == 1 ? "" : std::to_string(n));
    if (FileCalls().Link(path_.c_str(), name.c_str()) == 0) {
      // Only the open file: a file that another put at the path (without a lock) stays its own.
      if (lstat(name.c_str(), &aside) == 0 && SameFile(held, aside)) return name;
      unlink(name.c_str());
      return {};
    }
    if (errno == EEXIST) continue;
    if (!NoHardLinks(errno)) return {};
    const TNewFile copy = CopyToNewFile(fd_, name);
    if (copy == TNewFile::Created) return name;
    if (copy == TNewFile::Failed) return {};
  }
  return {};
}
