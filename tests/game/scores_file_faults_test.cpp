#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "game/form.h"
#include "game/scores.h"
#include "scores_fixture.h"
#include "support/failing_writes.h"
#include "support/file_faults.h"
#include "support/lock_holder.h"
#include "support/named_case.h"

namespace fs = std::filesystem;

namespace {

std::string GdataPath(const THeadlessHost& host) {
  return (host.Dir() / "gdata").string();
}

// Another game in the same folder, running meanwhile.
struct TOtherGame {
  explicit TOtherGame(const std::string& exeDir) { host.Form().ExeDir = exeDir; }
  Tvform& f() { return host.Form(); }
  THeadlessHost host;
};

// Runs a write of another game in a thread of its own and gives it time to end, which it cannot
// while this game holds the lock.
class TWriteMeanwhile {
public:
  ~TWriteMeanwhile() {
    if (thread_.joinable()) thread_.join();
  }
  void Start(Tvform& f, const std::string& name, int32_t score) {
    if (thread_.joinable()) return;
    thread_ = std::thread([&f, name, score, this] {
      RecordHighScore(f, name, score);
      done_ = true;
    });
    for (int i = 0; i < 30 && !done_; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  void Join() { thread_.join(); }

private:
  std::thread thread_;
  std::atomic<bool> done_{false};
};

} // namespace

using named_case::PrintTo;

// File systems that refuse a lock: an exclusive lock only on a file open for writing (NFS, CIFS),
// or no lock at all (NFS without its lock daemon). The table is read and written all the same.
struct RefusedLockCase {
  const char* what;
  bool fileThere;
  void (*fault)(TFileFaults&);
};

class ScoresWithRefusedLocks : public ScoresFileTest,
                               public ::testing::WithParamInterface<RefusedLockCase> {};

TEST_P(ScoresWithRefusedLocks, AreReadAndWrittenAllTheSame) {
  if (GetParam().fileThere)
    host.WriteFile("gdata/scores.dat", Bytes(Table({300})));
  else
    fs::create_directories(host.Dir() / "gdata");
  TFileFaults faults;
  GetParam().fault(faults);
  ::testing::internal::CaptureStderr();
  LoadScores(f());
  EXPECT_EQ(RecordHighScore(f(), "Anna", 600), 1);
  RaiseBestLevel(f(), 3);
  EXPECT_TRUE(FormClose(f()));
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(host.Messages.empty()) << ::testing::PrintToString(host.Messages);
  const TScores stored = TableInFile(ScoresPath());
  EXPECT_EQ(stored.BestLevel, 3);
  TEntries want{{"Anna", 600}};
  if (GetParam().fileThere) want.push_back({"P1", 300});
  EXPECT_EQ(EntriesOf(stored), want);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"scores.dat"});
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, ScoresWithRefusedLocks,
    ::testing::Values(RefusedLockCase{"LocksNeedWriting", true,
                                      [](TFileFaults& f) { f.LocksNeedWriting(); }},
                      RefusedLockCase{"LocksNeedWritingNoFile", false,
                                      [](TFileFaults& f) { f.LocksNeedWriting(); }},
                      RefusedLockCase{"NoLocks", true, [](TFileFaults& f) { f.NoLocks(); }},
                      RefusedLockCase{"NoLocksNoFile", false, [](TFileFaults& f) { f.NoLocks(); }}),
    [](const auto& info) { return std::string(info.param.what); });

// The empty file made for a lock that was not given is not left behind when the write fails.
TEST_F(ScoresFileTest, AFileMadeForARefusedLockIsNotLeftEmpty) {
  fs::create_directories(host.Dir() / "gdata");
  TFileFaults faults;
  faults.NoLocks();
  ::testing::internal::CaptureStderr();
  LoadScores(f());
  {
    TFailingWrites full;
    EXPECT_EQ(RecordHighScore(f(), "Anna", 600), 1);
  }
  EXPECT_EQ(host.Messages,
            std::vector<std::string>{"Cannot create file \"" + ScoresPath() + "\"."});
  EXPECT_TRUE(FolderEntries().empty());
  EXPECT_TRUE(FormClose(f()));
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(EntriesOf(TableInFile(ScoresPath())), (TEntries{{"Anna", 600}}));
}

// A folder that cannot be written: each write fails as a write does and its change waits; once
// the folder can be written, the next write stores them all. Nothing is called unreadable.
class ScoresInAReadOnlyFolder : public ScoresFileTest,
                                public ::testing::WithParamInterface<bool> {};

TEST_P(ScoresInAReadOnlyFolder, FailToBeWrittenUntilTheFolderCanBe) {
  const bool fileThere = GetParam();
  if (fileThere)
    host.WriteFile("gdata/scores.dat", Bytes(Table({300})));
  else
    fs::create_directories(host.Dir() / "gdata");
  const std::string failed = "Cannot create file \"" + ScoresPath() + "\".";
  TEntries want{{"Anna", 600}};
  if (fileThere) want.push_back({"P1", 300});
  {
    TFileFaults faults;
    faults.ReadOnly(GdataPath(host));
    LoadScores(f());
    EXPECT_TRUE(host.Messages.empty()) << ::testing::PrintToString(host.Messages);
    RaiseBestLevel(f(), 1);
    EXPECT_EQ(RecordHighScore(f(), "Anna", 600), 1);
    EXPECT_EQ(host.Messages, (std::vector<std::string>{failed, failed}));
    EXPECT_EQ(EntriesOf(f().Scores), want); // shown meanwhile, once
    EXPECT_EQ(f().Scores.BestLevel, 1);
  }
  EXPECT_EQ(RecordHighScore(f(), "Bert", 500), 2);
  EXPECT_EQ(host.Messages.size(), 2u);
  want.insert(want.begin() + 1, {"Bert", 500});
  const TScores stored = TableInFile(ScoresPath());
  EXPECT_EQ(EntriesOf(stored), want);
  EXPECT_EQ(stored.BestLevel, 1);
  EXPECT_TRUE(Bytes(f().Scores) == Bytes(stored));
}

INSTANTIATE_TEST_SUITE_P(Files, ScoresInAReadOnlyFolder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FileThere" : "NoFile"; });

// A write whose folder cannot be flushed afterwards (a folder that can be written but not read)
// has put its table in place: its change is done, once.
TEST_F(ScoresFileTest, AWriteWhoseFolderCannotBeFlushedIsDoneOnce) {
  host.WriteFile("gdata/scores.dat", Bytes(Table({300})));
  LoadScores(f());
  TFileFaults faults;
  faults.FoldersUnreadable();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RecordHighScore(f(), "Anna", 600), 1);
  RaiseBestLevel(f(), 2);
  EXPECT_TRUE(FormClose(f()));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(host.Messages.empty()) << ::testing::PrintToString(host.Messages);
  EXPECT_NE(said.find("cannot be flushed to disk"), std::string::npos) << said;
  const TScores stored = TableInFile(ScoresPath());
  EXPECT_EQ(EntriesOf(stored), (TEntries{{"Anna", 600}, {"P1", 300}}));
  EXPECT_EQ(stored.BestLevel, 2);
}

// Another program holding the lock is waited for a few seconds; then the change waits for the
// next write, which stores it.
TEST_F(ScoresFileTest, ALockHeldByAnotherProgramKeepsTheChangeForTheNextWrite) {
  host.WriteFile("gdata/scores.dat", Bytes(Table({300})));
  LoadScores(f());
  {
    const TOtherLockHolder other(ScoresPath());
    ASSERT_TRUE(other.Locked());
    EXPECT_EQ(RecordHighScore(f(), "Anna", 600), 1);
    EXPECT_EQ(host.Messages, std::vector<std::string>{
                                 "The high scores \"" + ScoresPath() +
                                 "\" are locked by another program; the change is kept for the "
                                 "next write."});
    EXPECT_EQ(EntriesOf(TableInFile(ScoresPath())), (TEntries{{"P1", 300}}));
    EXPECT_EQ(EntriesOf(f().Scores), (TEntries{{"Anna", 600}, {"P1", 300}}));
  }
  RaiseBestLevel(f(), 4);
  EXPECT_EQ(host.Messages.size(), 1u);
  const TScores stored = TableInFile(ScoresPath());
  EXPECT_EQ(EntriesOf(stored), (TEntries{{"Anna", 600}, {"P1", 300}}));
  EXPECT_EQ(stored.BestLevel, 4);
}

// Once the program is asked to quit, a write tries for the lock once and does not wait.
TEST_F(ScoresFileTest, AfterAQuitSignalNoWriteWaitsForAnotherProgram) {
  host.WriteFile("gdata/scores.dat", Bytes(Table({300})));
  LoadScores(f());
  f().Services.QuitRequested = [] { return true; };
  const TOtherLockHolder other(ScoresPath());
  ASSERT_TRUE(other.Locked());
  EXPECT_EQ(RecordHighScore(f(), "Anna", 600), 1);
  EXPECT_FALSE(FormClose(f()));
  ASSERT_EQ(host.Messages.size(), 2u);
  EXPECT_EQ(host.Messages[1], "The high scores \"" + ScoresPath() +
                                  "\" are locked by another program; this game's changes to "
                                  "them are not stored.");
  EXPECT_EQ(EntriesOf(TableInFile(ScoresPath())), (TEntries{{"P1", 300}}));
}

// A damaged table keeps its path while it is given its second name under the lock: a second
// game that writes meanwhile waits, and keeps its entry.
TEST_F(ScoresFileTest, AGameWritingWhileADamagedTableGoesAsideKeepsItsEntry) {
  host.WriteFile("gdata/scores.dat", Bytes(Table({300})));
  TOtherGame second(f().ExeDir);
  LoadScores(f());
  LoadScores(second.f());
  const std::vector<uint8_t> damaged(sizeof(TScores), 0xee);
  host.WriteFile("gdata/scores.dat", damaged);
  TWriteMeanwhile meanwhile;
  TFileFaults faults;
  faults.AfterLink([&] { meanwhile.Start(second.f(), "Bert", 700); });
  EXPECT_EQ(RecordHighScore(f(), "Anna", 600), 1);
  meanwhile.Join();
  EXPECT_EQ(EntriesOf(TableInFile(ScoresPath())), (TEntries{{"Bert", 700}, {"Anna", 600}}));
  std::vector<uint8_t> aside;
  ASSERT_TRUE(ReadWholeFile(ScoresPath() + ".bad", aside));
  EXPECT_EQ(aside, damaged);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"scores.dat", "scores.dat.bad"}));
  EXPECT_TRUE(second.host.Messages.empty()) << ::testing::PrintToString(second.host.Messages);
}

// The start-up puts aside only the damaged table it read, under the lock: another game's table
// written meanwhile stays.
TEST_F(ScoresFileTest, AStartUpPutsAsideOnlyTheDamagedTableItRead) {
  host.WriteFile("gdata/scores.dat", Bytes(Table({300})));
  TOtherGame running(f().ExeDir);
  LoadScores(running.f());
  const std::vector<uint8_t> damaged(sizeof(TScores), 0xee);
  host.WriteFile("gdata/scores.dat", damaged);
  TWriteMeanwhile meanwhile;
  {
    TFileFaults faults;
    faults.AfterRead([&] { meanwhile.Start(running.f(), "Bert", 700); });
    LoadScores(f());
    meanwhile.Join();
  }
  EXPECT_EQ(EntriesOf(TableInFile(ScoresPath())), (TEntries{{"Bert", 700}}));
  std::vector<uint8_t> aside;
  ASSERT_TRUE(ReadWholeFile(ScoresPath() + ".bad", aside));
  EXPECT_EQ(aside, damaged);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"scores.dat", "scores.dat.bad"}));
}

// A table shared through a symbolic link stays shared: the file the link leads to is written,
// and a damaged one goes aside beside it.
TEST_F(ScoresFileTest, ALinkedTableStaysLinked) {
  host.WriteFile("shared/table.dat", Bytes(Table({300})));
  fs::create_directories(host.Dir() / "gdata");
  const std::string shared = (host.Dir() / "shared" / "table.dat").string();
  fs::create_symlink(shared, ScoresPath());
  LoadScores(f());
  EXPECT_EQ(RecordHighScore(f(), "Anna", 600), 1);
  EXPECT_TRUE(fs::is_symlink(ScoresPath()));
  EXPECT_EQ(EntriesOf(TableInFile(shared)), (TEntries{{"Anna", 600}, {"P1", 300}}));

  const std::vector<uint8_t> damaged(sizeof(TScores), 0xee);
  host.WriteFile("shared/table.dat", damaged);
  RaiseBestLevel(f(), 2);
  EXPECT_TRUE(fs::is_symlink(ScoresPath()));
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_NE(host.Messages[0].find("moved to \"" + shared + ".bad\""), std::string::npos)
      << host.Messages[0];
  std::vector<uint8_t> aside;
  ASSERT_TRUE(ReadWholeFile(shared + ".bad", aside));
  EXPECT_EQ(aside, damaged);
  EXPECT_EQ(TableInFile(shared).BestLevel, 2);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"scores.dat"});
}

// A read that fails once (an I/O error) is tried again at the next write, at start-up as later.
TEST_F(ScoresFileTest, AReadThatFailsOnceIsTriedAgainAtTheNextWrite) {
  host.WriteFile("gdata/scores.dat", Bytes(Table({300})));
  TFileFaults faults;
  faults.FailReads(1);
  LoadScores(f());
  EXPECT_EQ(host.Messages,
            std::vector<std::string>{"The high scores \"" + ScoresPath() +
                                     "\" cannot be read just now; they are read again at the next "
                                     "write."});
  EXPECT_EQ(RecordHighScore(f(), "Anna", 600), 1);
  EXPECT_EQ(EntriesOf(TableInFile(ScoresPath())), (TEntries{{"Anna", 600}, {"P1", 300}}));
  EXPECT_EQ(EntriesOf(f().Scores), (TEntries{{"Anna", 600}, {"P1", 300}}));

  faults.FailReads(1);
  RaiseBestLevel(f(), 5);
  ASSERT_EQ(host.Messages.size(), 2u);
  EXPECT_EQ(host.Messages[1], "The high scores \"" + ScoresPath() +
                                  "\" cannot be read just now; the change is kept for the next "
                                  "write.");
  EXPECT_EQ(TableInFile(ScoresPath()).BestLevel, 0);
  EXPECT_EQ(f().Scores.BestLevel, 5);
  EXPECT_TRUE(FormClose(f()));
  EXPECT_EQ(TableInFile(ScoresPath()).BestLevel, 5);
}

// An open of the file that fails for now (an I/O error, no descriptor left) is no broken file:
// at start-up the table is read at the next write; a change waits for the next write, which
// stores it; at the close the change is lost, which the close answers.
class ScoresOpenFailingOnce : public ScoresFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(ScoresOpenFailingOnce, IsAFailedWriteTriedAgain) {
  const int error = GetParam();
  host.WriteFile("gdata/scores.dat", Bytes(Table({300})));
  TFileFaults faults;
  faults.FailOpens(ScoresPath(), error, 1);
  LoadScores(f());
  EXPECT_EQ(host.Messages, std::vector<std::string>{
                               "The high scores \"" + ScoresPath() +
                               "\" cannot be opened just now; they are read again at the next "
                               "write."});
  EXPECT_EQ(RecordHighScore(f(), "Anna", 600), 1);
  EXPECT_EQ(EntriesOf(TableInFile(ScoresPath())), (TEntries{{"Anna", 600}, {"P1", 300}}));

  faults.FailOpens(ScoresPath(), error, 1);
  EXPECT_EQ(RecordHighScore(f(), "Bert", 500), 2);
  ASSERT_EQ(host.Messages.size(), 2u);
  EXPECT_EQ(host.Messages[1], "The high scores \"" + ScoresPath() +
                                  "\" cannot be opened just now; the change is kept for the next "
                                  "write.");
  EXPECT_EQ(EntriesOf(f().Scores), (TEntries{{"Anna", 600}, {"Bert", 500}, {"P1", 300}}));
  RaiseBestLevel(f(), 3);
  const TScores stored = TableInFile(ScoresPath());
  EXPECT_EQ(EntriesOf(stored), (TEntries{{"Anna", 600}, {"Bert", 500}, {"P1", 300}}));
  EXPECT_EQ(stored.BestLevel, 3);

  EXPECT_EQ(RecordHighScore(f(), "Cleo", 400), 3);
  faults.FailOpens(ScoresPath(), error, 1);
  EXPECT_FALSE(FormClose(f()));
  ASSERT_EQ(host.Messages.size(), 3u);
  EXPECT_EQ(host.Messages[2], "The high scores \"" + ScoresPath() +
                                  "\" cannot be opened just now; this game's changes to them are "
                                  "not stored.");
  EXPECT_EQ(f().ScoresFileBroken, 0);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"scores.dat"});
}

INSTANTIATE_TEST_SUITE_P(Errors, ScoresOpenFailingOnce, ::testing::Values(EIO, EMFILE),
                         [](const auto& info) { return info.param == EIO ? "Eio" : "Emfile"; });

// A damaged table on a file system without hard links, or bind-mounted from another one, is
// copied aside, and the score that found it is stored.
class DamagedScoresWithoutHardLinks : public ScoresFileTest,
                                      public ::testing::WithParamInterface<int> {};

TEST_P(DamagedScoresWithoutHardLinks, AreCopiedAsideAndTheScoreStored) {
  host.WriteFile("gdata/scores.dat", Bytes(Table({300})));
  LoadScores(f());
  const std::vector<uint8_t> damaged(sizeof(TScores), 0xee);
  host.WriteFile("gdata/scores.dat", damaged);
  TFileFaults faults;
  faults.NoHardLinks(GetParam());
  EXPECT_EQ(RecordHighScore(f(), "Anna", 600), 1);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_NE(host.Messages[0].find("moved to \"" + ScoresPath() + ".bad\""), std::string::npos)
      << host.Messages[0];
  EXPECT_EQ(EntriesOf(TableInFile(ScoresPath())), (TEntries{{"Anna", 600}}));
  std::vector<uint8_t> aside;
  ASSERT_TRUE(ReadWholeFile(ScoresPath() + ".bad", aside));
  EXPECT_EQ(aside, damaged);
  RaiseBestLevel(f(), 2);
  EXPECT_TRUE(FormClose(f()));
  EXPECT_EQ(TableInFile(ScoresPath()).BestLevel, 2);
}

INSTANTIATE_TEST_SUITE_P(LinkErrors, DamagedScoresWithoutHardLinks, ::testing::Values(EPERM, EXDEV),
                         [](const auto& info) { return info.param == EPERM ? "Eperm" : "Exdev"; });
