#include "program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/eventually.h"
#include "support/game_written.h"

namespace fs = std::filesystem;

namespace {

constexpr auto kPoll = std::chrono::milliseconds(20);

// The program's main thread status line, e.g. "SigBlk:".
std::string StatusLine(pid_t pid, const std::string& key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  return {};
}

bool Blocks(pid_t pid, int signal) {
  const std::string mask = StatusLine(pid, "SigBlk:");
  return !mask.empty() && (std::stoull(mask, nullptr, 16) >> (signal - 1)) & 1;
}

} // namespace

TProgramCopy::TProgramCopy(const fs::path& sub)
    : top_(fs::current_path() / ("program-run-" + std::to_string(getpid()))), dir_(top_ / sub) {
  const fs::path built = fs::path(VORLIX_PROGRAM).parent_path();
  fs::remove_all(top_);
  fs::create_directories(dir_);
  // The files that the game writes are left out, as any that a failed run left behind: the copy
  // must not write through a link, nor start from them.
  fs::create_directories(dir_ / "gdata");
  for (const fs::directory_entry& e : fs::directory_iterator(built / "gdata"))
    if (!WrittenByTheGame(e.path()))
      fs::copy(e.path(), dir_ / "gdata" / e.path().filename(),
               fs::copy_options::recursive | fs::copy_options::create_hard_links);
  fs::create_hard_link(VORLIX_PROGRAM, dir_ / "vorlix");
  fs::create_hard_link(built / "Vorlix.dat", dir_ / "Vorlix.dat");
}

TProgramCopy::~TProgramCopy() {
  std::error_code ec;
  fs::remove_all(top_, ec);
}

TRunningProgram::TRunningProgram(const TProgramCopy& copy, long fileSizeLimit, TStderr errors)
    : stderr_(copy.Dir() / "stderr.txt") {
  const std::string program = (copy.Dir() / "vorlix").string();
  const std::string errorFile = stderr_.string();
  // The child has this process's signal mask and handlers until it has exec'd: the pipe,
  // closed on exec, tells when that is.
  int execed[2];
  if (pipe2(execed, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    // A test that dies takes the program with it, and the program never holds the test's output
    // open, on which the test runner waits.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int out = open("/dev/null", O_WRONLY);
    if (out >= 0) dup2(out, 1);
    int err = -1;
    if (errors == TStderr::File) {
      err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    } else if (int ends[2]; pipe(ends) == 0) {
      close(ends[0]);
      err = ends[1];
    }
    if (err >= 0) dup2(err, 2);
    // A pipe nobody reads ends a program that does not see to it, as from a terminal.
    signal(SIGPIPE, SIG_DFL);
    if (fileSizeLimit > 0) {
      const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(execed[1]);
  char byte = 0;
  while (read(execed[0], &byte, 1) < 0 && errno == EINTR) {
  }
  close(execed[0]);
}

TRunningProgram::~TRunningProgram() {
  if (pid_ <= 0 || ended_) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

bool TRunningProgram::WaitUntilStarted() const {
  return pid_ > 0 && Eventually([&] { return Blocks(pid_, SIGTERM); }, kPoll);
}

pid_t TRunningProgram::WaitForChild() const {
  // SDL's box runs in a copy of the program; another child (a helper that a library starts and
  // that ends at once) is not it.
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/" + std::to_string(pid_) + "/exe", ec);
  pid_t child = 0;
  Eventually(
      [&] {
        std::ifstream children("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) +
                               "/children");
        while (children >> child)
          if (fs::read_symlink("/proc/" + std::to_string(child) + "/exe", ec) == exe && !ec)
            return true;
        child = 0;
        return false;
      },
      kPoll);
  return child;
}

int TRunningProgram::WaitForExit() {
  int status = 0;
  if (pid_ <= 0 || !Eventually([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, kPoll))
    return -1;
  ended_ = true;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string TRunningProgram::Stderr() const {
  std::ifstream in(stderr_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool ProcessEnds(pid_t pid) {
  return Eventually(
      [pid] {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) return true;
        const size_t close = line.rfind(')');
        return close == std::string::npos || close + 2 >= line.size() || line[close + 2] == 'Z' ||
               line[close + 2] == 'X';
      },
      kPoll);
}
