#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/byte_file.h"
#include "support/failing_writes.h"
#include "support/file_faults.h"

namespace {

std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

// The pid of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

class SafeWriteTest : public ::testing::Test {
protected:
  SafeWriteTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlix-write-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  ~SafeWriteTest() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name = "scores.dat") const { return (dir_ / name).string(); }
  void Touch(const std::string& name) const { ASSERT_TRUE(WriteRaw(name, {1})); }
  bool WriteRaw(const std::string& name, const std::vector<uint8_t>& bytes) const {
    FILE* out = std::fopen(Path(name).c_str(), "wb");
    if (!out) return false;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    return std::fclose(out) == 0;
  }
  std::vector<uint8_t> Read(const std::string& name = "scores.dat") const {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(Path(name), bytes)) << name;
    return bytes;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path dir_;
};

} // namespace

TEST_F(SafeWriteTest, ReplacesTheWholeFileAndLeavesNoTemporary) {
  ASSERT_TRUE(WriteFileReplacing(Path(), Pattern(5000, 1).data(), 5000));
  struct stat st;
  ASSERT_EQ(stat(Path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  ASSERT_EQ(chmod(Path().c_str(), 0600), 0);
  ASSERT_TRUE(WriteFileReplacing(Path(), Pattern(12, 2).data(), 12));
  EXPECT_EQ(Read(), Pattern(12, 2));
  ASSERT_EQ(stat(Path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u); // the replaced file's permissions stay
  EXPECT_EQ(Entries(), std::vector<std::string>{"scores.dat"});
  EXPECT_FALSE(WriteFileReplacing(dir_.string() + "/", "x", 1));
  EXPECT_FALSE(WriteFileReplacing(Path("missing/scores.dat"), "x", 1));
}

TEST_F(SafeWriteTest, AFailedWriteKeepsTheOldFileAndItsTemporaryGoes) {
  ASSERT_TRUE(WriteFileReplacing(Path(), Pattern(2612, 3).data(), 2612));
  {
    TFailingWrites full;
    EXPECT_FALSE(WriteFileReplacing(Path(), Pattern(2612, 4).data(), 2612));
  }
  EXPECT_EQ(Read(), Pattern(2612, 3));
  EXPECT_EQ(Entries(), std::vector<std::string>{"scores.dat"});
}

// A writer killed in the middle (here by the kernel, at a file size limit of 1000 bytes) leaves
// the old file whole and its temporary behind; the next write removes that temporary, but no
// file of another name, of another target or of a writer still running.
TEST_F(SafeWriteTest, AKilledWriteKeepsTheOldFileAndItsTemporaryGoesAtTheNextWrite) {
  ASSERT_TRUE(WriteFileReplacing(Path(), Pattern(2612, 5).data(), 2612));
  const pid_t child = fork();
  if (child == 0) {
    rlimit limit{1000, 1000}, noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
    WriteFileReplacing(Path(), Pattern(2612, 6).data(), 2612);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(Read(), Pattern(2612, 5));
  const std::string stale = "scores.dat.tmp-" + std::to_string(child) + "-";
  std::vector<std::string> before = Entries();
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(before[1].substr(0, stale.size()), stale);
  EXPECT_EQ(Read(before[1]).size(), 1000u);

  const std::string ended = std::to_string(EndedProcess());
  const std::vector<std::string> kept = {"other.dat.tmp-" + ended + "-abcdef",
                                         "scores.dat.tmp",
                                         "scores.dat.tmp-1-abcdef",
                                         "scores.dat.tmp-" + ended + "-abc",
                                         "scores.dat.tmp-" + ended + "-abcdef.x",
                                         "scores.dat.tmp-x" + ended + "-abcdef"};
  for (const std::string& name : kept) Touch(name);
  Touch("scores.dat.tmp-" + ended + "-a1B2c3");

  ASSERT_TRUE(WriteFileReplacing(Path(), Pattern(2612, 7).data(), 2612));
  EXPECT_EQ(Read(), Pattern(2612, 7));
  std::vector<std::string> after = kept;
  after.push_back("scores.dat");
  std::sort(after.begin(), after.end());
  EXPECT_EQ(Entries(), after);
}

// Every writer has a temporary of its own, so writers at once all succeed and the file is
// always one of the whole contents written.
TEST_F(SafeWriteTest, WritersAtOnceInThreadsAllSucceed) {
  constexpr int kThreads = 4, kWrites = 150;
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      const std::vector<uint8_t> bytes = Pattern(2612, static_cast<uint8_t>(t));
      for (int k = 0; k < kWrites; ++k)
        if (!WriteFileReplacing(Path(), bytes.data(), bytes.size())) ++failures[t];
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
  const std::vector<uint8_t> last = Read();
  bool whole = false;
  for (int t = 0; t < kThreads; ++t)
    whole = whole || last == Pattern(2612, static_cast<uint8_t>(t));
  EXPECT_TRUE(whole);
  EXPECT_EQ(Entries(), std::vector<std::string>{"scores.dat"});
}

TEST_F(SafeWriteTest, WritersAtOnceInProcessesAllSucceed) {
  constexpr int kProcesses = 4, kWrites = 150;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t child = fork();
    if (child == 0) {
      const std::vector<uint8_t> bytes = Pattern(2612, static_cast<uint8_t>(p));
      int failed = 0;
      for (int k = 0; k < kWrites; ++k)
        if (!WriteFileReplacing(Path(), bytes.data(), bytes.size())) ++failed;
      _exit(failed == 0 ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
  }
  const std::vector<uint8_t> last = Read();
  bool whole = false;
  for (int p = 0; p < kProcesses; ++p)
    whole = whole || last == Pattern(2612, static_cast<uint8_t>(p));
  EXPECT_TRUE(whole);
  EXPECT_EQ(Entries(), std::vector<std::string>{"scores.dat"});
}

// Once the new file is in place the write is done: a folder that cannot be flushed afterwards
// (one that can be written but not read) is a note on stderr, not a failure.
TEST_F(SafeWriteTest, AFolderThatCannotBeFlushedIsOnlyNoted) {
  TFileFaults faults;
  faults.FoldersUnreadable();
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(WriteFileReplacing(Path(), Pattern(12, 8).data(), 12));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Read(), Pattern(12, 8));
  EXPECT_NE(said.find("The folder of \"" + Path() + "\" cannot be flushed to disk"),
            std::string::npos)
      << said;
  EXPECT_EQ(Entries(), std::vector<std::string>{"scores.dat"});
}

// A file that is a symbolic link (one file shared by several folders) stays a link: the file it
// leads to is replaced, through a temporary in that file's own folder.
TEST_F(SafeWriteTest, ALinkStaysALinkAndItsFileIsReplaced) {
  std::filesystem::create_directory(dir_ / "shared");
  ASSERT_TRUE(WriteRaw("shared/table.dat", {1}));
  std::filesystem::create_symlink("shared/table.dat", Path());
  ASSERT_TRUE(WriteFileReplacing(Path(), Pattern(20, 9).data(), 20));
  EXPECT_TRUE(std::filesystem::is_symlink(Path()));
  EXPECT_EQ(Read("shared/table.dat"), Pattern(20, 9));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"scores.dat", "shared"}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "shared"), {}), 1);
}

// A new file never goes over anything that stands at its name, and one whose write failed is
// gone again.
TEST_F(SafeWriteTest, ANewFileTakesOnlyAFreeName) {
  Touch("file");
  std::filesystem::create_directory(dir_ / "folder");
  std::filesystem::create_symlink("nowhere", dir_ / "link");
  for (const char* name : {"file", "folder", "link"})
    EXPECT_EQ(CreateNewFile(Path(name), "new", 3), TNewFile::Taken) << name;
  EXPECT_EQ(Read("file"), std::vector<uint8_t>{1});
  EXPECT_EQ(CreateNewFile(Path("new"), "new", 3), TNewFile::Created);
  EXPECT_EQ(Read("new"), (std::vector<uint8_t>{'n', 'e', 'w'}));
  {
    TFailingWrites full;
    EXPECT_EQ(CreateNewFile(Path("full"), "new", 3), TNewFile::Failed);
  }
  EXPECT_EQ(Entries(), (std::vector<std::string>{"file", "folder", "link", "new"}));
}
