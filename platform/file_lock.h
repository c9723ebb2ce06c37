#pragma once
// An exclusive advisory lock (flock) on a file that writers replace by renaming a new one over it:
// once held, the lock is on the file that stands at the path, so holders never overlap. A path
// that is a symbolic link locks the file it leads to. A missing file is created empty to be
// locked, and removed again with the lock unless a file was renamed over it meanwhile.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_file.h"

enum class TLockHold {
  Held,
  // The file system gives no locks (NFS without its lock daemon, for one): the file is open
  // without a lock, which is said once on stderr.
  Unlocked,
  // Another holder kept the lock for all the wait, or the wait was given up: the file is open
  // but not locked.
  Busy,
};

inline constexpr std::chrono::milliseconds kLockWait{3000};

class TFileLock {
public:
  // Tries for the lock without blocking, again and again, until it is held, the wait is over or
  // giveUp answers true; one try at least. A holder that puts a new file in place meanwhile
  // starts the wait anew. Gives up at once when the file can be neither opened nor created.
  explicit TFileLock(const std::string& path, const std::function<bool()>& giveUp = {},
                     std::chrono::milliseconds wait = kLockWait);
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

  // What stands at the path: File when it is open; Missing when it was missing and could not be
  // created, or when it could not be opened for now; NotAFile or Unreadable when something else
  // stands there or it can never be opened (no permission, a link to nowhere, a loop).
  TFileState State() const { return state_; }
  // The open failed in a way a later try may not (an I/O error, no descriptor left).
  bool FailedForNow() const { return failedNow_; }
  TLockHold Hold() const { return hold_; }
  // The file: where the path's links lead.
  const std::string& Path() const { return path_; }

  // The open file's first bytes, up to most; false when it is not open or the read failed.
  bool Read(std::vector<uint8_t>& data, size_t most) const;
  // Gives the open file a second name, path + suffix, or + suffix + 2, 3, ... where that is
  // taken, never over anything: a hard link, or a copy where the file system has none. The name,
  // or empty when it failed.
  std::string KeepAside(std::string_view suffix) const;

private:
  std::string path_;
  bool created_ = false;
  bool failedNow_ = false;
  int fd_ = -1;
  TFileState state_ = TFileState::Missing;
  TLockHold hold_ = TLockHold::Busy;
};
