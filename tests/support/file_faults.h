#pragma once
// Faults of file systems, put into the file code's system calls while one of these lives; the
// system's own calls come back at its end. Each fault stays until the end.

#include <functional>
#include <string>

#include "platform/file_calls.h"

class TFileFaults {
public:
  TFileFaults();
  ~TFileFaults();
  TFileFaults(const TFileFaults&) = delete;
  TFileFaults& operator=(const TFileFaults&) = delete;

  // As on NFS: an exclusive lock only on a file open for writing (EBADF otherwise).
  void LocksNeedWriting();
  // No lock at all (ENOLCK: NFS without its lock daemon).
  void NoLocks();
  // A read-only folder: creating a file in it or opening one there for writing fails (EROFS).
  void ReadOnly(const std::string& folder);
  // The next n reads of a locked file fail (EIO).
  void FailReads(int n);
  // Folders can be written but not read, as after chmod 333 (EACCES on opening one).
  void FoldersUnreadable();
  // No hard links: EPERM as on FAT, EXDEV as for a file bind-mounted from another file system.
  void NoHardLinks(int error = EPERM);
  // The next n opens of path fail with error.
  void FailOpens(const std::string& path, int error, int n);
  // Runs after each read of a locked file, and after each hard link made.
  void AfterRead(std::function<void()> then);
  void AfterLink(std::function<void()> then);

private:
  TFileCalls system_;
};
