#pragma once
// The built program run on its sample data in a folder of its own, as a child process.

#include <sys/types.h>

#include <filesystem>
#include <string>

// The program and its sample data, linked into a folder of their own (under the working folder,
// below sub when given), removed at the end.
class TProgramCopy {
public:
  explicit TProgramCopy(const std::filesystem::path& sub = {});
  ~TProgramCopy();
  TProgramCopy(const TProgramCopy&) = delete;
  TProgramCopy& operator=(const TProgramCopy&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  std::filesystem::path Gdata() const { return dir_ / "gdata"; }

private:
  std::filesystem::path top_, dir_;
};

// Where the program's stderr goes: a file (Stderr() reads it), or a pipe whose reading end is
// already closed, as when what read it has ended.
enum class TStderr { File, ClosedPipe };

// The copy's program, started with sound to the dummy device; killed at the end unless it has
// ended. Each wait gives up after kWaitLimit (support/eventually.h).
class TRunningProgram {
public:
  // fileSizeLimit: RLIMIT_FSIZE in bytes for the program; 0 for none.
  explicit TRunningProgram(const TProgramCopy& copy, long fileSizeLimit = 0,
                           TStderr errors = TStderr::File);
  ~TRunningProgram();
  TRunningProgram(const TRunningProgram&) = delete;
  TRunningProgram& operator=(const TRunningProgram&) = delete;

  pid_t Pid() const { return pid_; }
  // True once the program has taken the quit signals (the first thing it does).
  bool WaitUntilStarted() const;
  // A copy of the program in a child process (SDL shows its message box in one), or 0 when none
  // comes.
  pid_t WaitForChild() const;
  // The exit status, or -1 when it did not exit normally.
  int WaitForExit();
  std::string Stderr() const;

private:
  pid_t pid_ = -1;
  bool ended_ = false;
  std::filesystem::path stderr_;
};

// True once the process no longer runs (gone, or a zombie), false when it still runs after
// kWaitLimit.
bool ProcessEnds(pid_t pid);
