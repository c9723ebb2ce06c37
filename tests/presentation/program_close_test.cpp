#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "game/scores_block.h"
#include "support/bell_watch.h"

namespace fs = std::filesystem;

namespace {

// True once the process has a handler for the signal (SDL installs its own at start-up).
bool CatchesSignal(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("SigCgt:", 0) == 0)
      return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
  return false;
}

// Waits for the child up to the deadline; its exit status, or -1 when it did not end.
int WaitForExit(pid_t pid, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// The built program and its sample data, linked into a folder of their own.
class ProgramCopy {
public:
  ProgramCopy() : dir_(fs::current_path() / ("program-close-" + std::to_string(getpid()))) {
    const fs::path built = fs::path(VORLIX_PROGRAM).parent_path();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(built / "gdata", dir_ / "gdata",
             fs::copy_options::recursive | fs::copy_options::create_hard_links);
    fs::remove(dir_ / "gdata" / "scores.dat"); // the copy must not write through a link
    fs::create_hard_link(VORLIX_PROGRAM, dir_ / "vorlix");
    fs::create_hard_link(built / "Vorlix.dat", dir_ / "Vorlix.dat");
  }
  ~ProgramCopy() { fs::remove_all(dir_); }
  const fs::path& Dir() const { return dir_; }

private:
  fs::path dir_;
};

} // namespace

TEST(ProgramClose, QuittingWritesTheHighScores) {
  ProgramCopy copy;
  const std::string program = (copy.Dir() / "vorlix").string();
  // The child inherits this process's handlers (SDL's, when other tests started it) until it
  // has exec'd, so the handler is only looked for once the close-on-exec pipe reads its end.
  int execed[2];
  ASSERT_EQ(pipe2(execed, O_CLOEXEC), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(execed[1]);
  char byte = 0;
  while (read(execed[0], &byte, 1) < 0 && errno == EINTR) {
  }
  close(execed[0]);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!CatchesSignal(pid, SIGTERM) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(CatchesSignal(pid, SIGTERM)) << "the program did not start";
  kill(pid, SIGTERM); // SDL turns it into a quit event
  EXPECT_EQ(WaitForExit(pid, std::chrono::seconds(20)), 0);
  const fs::path scores = copy.Dir() / "gdata" / "scores.dat";
  ASSERT_TRUE(fs::exists(scores));
  EXPECT_EQ(fs::file_size(scores), sizeof(TScores));
}

// A model file that the reader refuses rings the system's error beep during start-up.
TEST(ProgramStart, ABrokenModelSoundsTheErrorBeep) {
  ProgramCopy copy;
  const fs::path model = copy.Dir() / "gdata" / "models" / "Tele.kvm";
  fs::remove(model); // a link into the build's data: replaced, not written through
  // A scene chunk whose only child claims 2 bytes, less than its own header.
  const char broken[] = {0x4D, 0x4D, 12, 0, 0, 0, 0x34, 0x12, 2, 0, 0, 0};
  std::ofstream(model, std::ios::binary).write(broken, sizeof broken);
  TBellWatch watch;
  ASSERT_TRUE(watch.Ready());
  const std::string program = (copy.Dir() / "vorlix").string();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const int bells = watch.Bells(20000);
  kill(pid, SIGKILL); // the reader's message box waits for a click
  waitpid(pid, nullptr, 0);
  EXPECT_GE(bells, 1);
}
