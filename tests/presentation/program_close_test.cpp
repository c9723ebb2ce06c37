#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/scores_block.h"
#include "platform/byte_file.h"
#include "program_run.h"
#include "support/eventually.h"
#include "support/lock_holder.h"
#include "x_windows.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().rfind("scores.dat", 0) == 0)
      names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  FILE* out = std::fopen(file.c_str(), "wb");
  ASSERT_NE(out, nullptr) << file;
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

std::vector<uint8_t> Bytes(const fs::path& file) {
  std::vector<uint8_t> data;
  ReadWholeFile(file.string(), data);
  return data;
}

// Writers that take turns on a file, as many games would: each puts a new file in place, locked
// from before it stands there, and only then lets the old one go. The file at the path is always
// locked, and each new one starts a waiting game's wait anew: only a quit ends that wait.
class TWritersInTurn {
public:
  TWritersInTurn(const fs::path& file, std::vector<uint8_t> bytes)
      : thread_([this, file, bytes = std::move(bytes)] {
          int held = -1;
          const fs::path next = file.string() + ".next";
          while (!stop_) {
            WriteBytes(next, bytes);
            const int fd = open(next.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0 && flock(fd, LOCK_EX) == 0) fs::rename(next, file);
            if (held >= 0) close(held);
            held = fd;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
          }
          if (held >= 0) close(held);
        }) {}
  ~TWritersInTurn() {
    stop_ = true;
    thread_.join();
  }
  TWritersInTurn(const TWritersInTurn&) = delete;
  TWritersInTurn& operator=(const TWritersInTurn&) = delete;

private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The signal ends the program, whose close says that the locked scores could not be stored.
void ExpectTheSignalEndsItUnstored(TRunningProgram& program, int signal) {
  kill(program.Pid(), signal);
  EXPECT_EQ(program.WaitForExit(), 128 + signal) << "no exit after the signal";
  EXPECT_NE(program.Stderr().find("are locked by another program; this game's changes to them "
                                  "are not stored."),
            std::string::npos)
      << program.Stderr();
}

} // namespace

// SIGTERM and SIGINT end the game through its close, which writes the high scores; the exit
// status tells the signal.
class ProgramQuitSignal : public ::testing::TestWithParam<int> {};

TEST_P(ProgramQuitSignal, ClosesAndWritesTheHighScores) {
  TProgramCopy copy;
  TRunningProgram program(copy);
  ASSERT_TRUE(program.WaitUntilStarted()) << "the program did not start";
  kill(program.Pid(), GetParam());
  EXPECT_EQ(program.WaitForExit(), 128 + GetParam()) << "no exit after the signal";
  EXPECT_EQ(Bytes(copy.Gdata() / "scores.dat"), std::vector<uint8_t>(sizeof(TScores), 0));
}

// While another program holds the lock on the high scores, a quit signal still ends the game:
// the close does not wait for it, and says that the scores were not stored.
TEST_P(ProgramQuitSignal, EndsTheGameWhileAnotherProgramHoldsTheScoresLock) {
  TProgramCopy copy;
  const std::vector<uint8_t> table(sizeof(TScores), 0);
  WriteBytes(copy.Gdata() / "scores.dat", table);
  const TOtherLockHolder other((copy.Gdata() / "scores.dat").string());
  ASSERT_TRUE(other.Locked());
  TRunningProgram program(copy);
  ASSERT_TRUE(program.WaitUntilStarted()) << "the program did not start";
  ExpectTheSignalEndsItUnstored(program, GetParam());
}

// Once the game has started (its damaged table put aside, and its box shown where the display
// can), writers in turn keep the high scores locked for as long as they run: a quit signal ends
// the game all the same, its close giving up the wait at once.
TEST_P(ProgramQuitSignal, EndsTheGameWhileWritersInTurnKeepTheScoresLocked) {
  TProgramCopy copy;
  const fs::path scores = copy.Gdata() / "scores.dat";
  WriteBytes(scores, std::vector<uint8_t>(sizeof(TScores), 0xee));
  TRunningProgram program(copy);
  ASSERT_TRUE(program.WaitUntilStarted()) << "the program did not start";
  ASSERT_TRUE(Eventually([&] { return fs::exists(copy.Gdata() / "scores.dat.bad"); }))
      << "the damaged table was not set aside\n"
      << program.Stderr();
  const TWritersInTurn writers(scores, std::vector<uint8_t>(sizeof(TScores), 0));
  std::this_thread::sleep_for(std::chrono::milliseconds(300)); // a few turns
  ExpectTheSignalEndsItUnstored(program, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramQuitSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "Term" : "Int"; });

// A damaged table is reported while start-up loads: the box belongs to the game window, its
// long text (the game lies deep in folders) is wrapped to fit the screen and goes to stderr too,
// and a SIGTERM while it is shown closes the game at once, the box with it.
TEST(ProgramMessageBox, BelongsToTheGameFitsTheScreenAndAQuitSignalClosesAtOnce) {
  if (!XHasMessageBoxFont()) GTEST_SKIP() << "the display has no font for a message box";
  const std::string deep = "a-folder-with-a-name-long-enough-that-its-path-needs-wrapping";
  TProgramCopy copy(fs::path(deep) / deep / deep);
  const std::vector<uint8_t> damaged(sizeof(TScores), 0xee);
  WriteBytes(copy.Gdata() / "scores.dat", damaged);
  TRunningProgram program(copy);
  const pid_t box = program.WaitForChild();
  ASSERT_NE(box, 0) << "no message box was shown";
  const std::optional<TXWindow> window = WaitForTransientWindow("Brisk software Vorlix");
  ASSERT_TRUE(window.has_value()) << "no shown window that belongs to the game window";
  EXPECT_LT(window->Width, XScreenWidth());

  kill(program.Pid(), SIGTERM);
  EXPECT_EQ(program.WaitForExit(), 128 + SIGTERM) << "no exit after SIGTERM";
  EXPECT_TRUE(ProcessEnds(box)) << "the message box outlived the game";
  const std::string scores = (copy.Gdata() / "scores.dat").string();
  EXPECT_NE(program.Stderr().find("The high scores \"" + scores + "\" are damaged"),
            std::string::npos)
      << program.Stderr();
  EXPECT_EQ(Entries(copy.Gdata()), (std::vector<std::string>{"scores.dat", "scores.dat.bad"}));
  EXPECT_EQ(Bytes(copy.Gdata() / "scores.dat"), std::vector<uint8_t>(sizeof(TScores), 0));
  EXPECT_EQ(Bytes(copy.Gdata() / "scores.dat.bad"), damaged);
}

// A quit signal while a box is shown runs the close before the game ends: a table that went
// missing meanwhile is written again.
TEST(ProgramMessageBox, AQuitSignalWhileItIsShownRunsTheCloseThatWritesTheScores) {
  if (!XHasMessageBoxFont()) GTEST_SKIP() << "the display has no font for a message box";
  TProgramCopy copy;
  const fs::path scores = copy.Gdata() / "scores.dat";
  WriteBytes(scores, std::vector<uint8_t>(sizeof(TScores), 0xee));
  TRunningProgram program(copy);
  ASSERT_TRUE(Eventually([&] { return ShowsAMessageBox(program.Pid()); }))
      << "no message box was shown";
  ASSERT_TRUE(fs::remove(scores));
  kill(program.Pid(), SIGTERM);
  EXPECT_EQ(program.WaitForExit(), 128 + SIGTERM) << "no exit after SIGTERM";
  EXPECT_EQ(Bytes(scores), std::vector<uint8_t>(sizeof(TScores), 0));
}

// Mid-game: a new game's first level raises the best level while another program holds the
// lock, so the change is kept and a box says so. A quit signal while it is shown runs the close,
// which stores the change once the lock is free.
TEST(ProgramMessageBox, AQuitSignalWhileOneIsShownMidGameStoresTheChangeItKept) {
  if (!XHasMessageBoxFont()) GTEST_SKIP() << "the display has no font for a message box";
  TProgramCopy copy;
  const fs::path scores = copy.Gdata() / "scores.dat";
  WriteBytes(scores, std::vector<uint8_t>(sizeof(TScores), 0));
  TRunningProgram program(copy);
  ASSERT_TRUE(program.WaitUntilStarted()) << "the program did not start";
  // Taken once the program runs, so that it holds no descriptor of the lock itself.
  std::optional<TOtherLockHolder> other(std::in_place, scores.string());
  ASSERT_TRUE(other->Locked());
  // New game, then the hero's start button, then the normal difficulty (800 x 600 menu points),
  // over and over until the level has started and the box is shown.
  constexpr int kPath[][2] = {{102, 545}, {400, 545}, {400, 380}};
  const bool shown = Eventually([&] {
    if (ShowsAMessageBox(program.Pid())) return true;
    for (const auto& point : kPath) ClickMenuPointOf(program.Pid(), point[0], point[1]);
    return false;
  });
  ASSERT_TRUE(shown) << "no box was shown in the game\n" << program.Stderr();
  other.reset();
  kill(program.Pid(), SIGTERM);
  EXPECT_EQ(program.WaitForExit(), 128 + SIGTERM) << "no exit after SIGTERM";
  EXPECT_NE(program.Stderr().find("are locked by another program; the change is kept for the "
                                  "next write."),
            std::string::npos)
      << program.Stderr();
  const std::vector<uint8_t> stored = Bytes(scores);
  ASSERT_EQ(stored.size(), sizeof(TScores));
  int32_t bestLevel = 0;
  std::memcpy(&bestLevel, stored.data(), sizeof bestLevel);
  EXPECT_EQ(bestLevel, 1);
}

// Under a file size limit the close's write fails, is reported on stderr and leaves no file
// behind; the game is not killed. Closed through its window, it ends with a status that says the
// scores were not stored.
TEST(ProgramFileSizeLimit, AWritePastItFailsAndTheGameEndsAsUsual) {
  TProgramCopy copy;
  TRunningProgram program(copy, 1000);
  ASSERT_TRUE(program.WaitUntilStarted()) << "the program did not start";
  kill(program.Pid(), SIGTERM);
  EXPECT_EQ(program.WaitForExit(), 128 + SIGTERM) << "no exit after SIGTERM";
  const std::string scores = (copy.Gdata() / "scores.dat").string();
  EXPECT_NE(program.Stderr().find("Cannot create file \"" + scores + "\"."), std::string::npos)
      << program.Stderr();
  EXPECT_TRUE(Entries(copy.Gdata()).empty());
}

TEST(ProgramFileSizeLimit, AClosedWindowWhoseScoresWereNotStoredEndsWithStatus1) {
  TProgramCopy copy;
  TRunningProgram program(copy, 1000);
  ASSERT_TRUE(CloseWindowOf(program.Pid(), TWindowOf::Process)) << "no game window was shown";
  // The failed write's message, when the display can show one, waits to be closed.
  if (XHasMessageBoxFont()) {
    ASSERT_TRUE(CloseWindowOf(program.Pid(), TWindowOf::ItsMessageBox))
        << "no message box was shown";
  }
  EXPECT_EQ(program.WaitForExit(), 1) << "no exit after the window was closed";
  const std::string scores = (copy.Gdata() / "scores.dat").string();
  EXPECT_NE(program.Stderr().find("Cannot create file \"" + scores + "\"."), std::string::npos)
      << program.Stderr();
}

// With stderr on a pipe that nobody reads any more, a message (here of a damaged table at
// start-up) neither kills the game nor keeps its close from writing the scores.
TEST(ProgramStderr, APipeThatNobodyReadsKillsNothing) {
  TProgramCopy copy;
  WriteBytes(copy.Gdata() / "scores.dat", std::vector<uint8_t>(sizeof(TScores), 0xee));
  TRunningProgram program(copy, 0, TStderr::ClosedPipe);
  ASSERT_TRUE(program.WaitUntilStarted()) << "the program did not start";
  ASSERT_TRUE(Eventually([&] { return fs::exists(copy.Gdata() / "scores.dat.bad"); }))
      << "the damaged table was not set aside";
  kill(program.Pid(), SIGTERM);
  EXPECT_EQ(program.WaitForExit(), 128 + SIGTERM) << "no exit after SIGTERM";
  EXPECT_EQ(Bytes(copy.Gdata() / "scores.dat"), std::vector<uint8_t>(sizeof(TScores), 0));
}
