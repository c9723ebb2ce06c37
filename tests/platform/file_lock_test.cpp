#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/byte_file.h"
#include "platform/file_lock.h"
#include "support/file_faults.h"
#include "support/lock_holder.h"
#include "support/named_case.h"

namespace fs = std::filesystem;

namespace {

class FileLockTest : public ::testing::Test {
protected:
  FileLockTest() {
    std::string pattern = (fs::temp_directory_path() / "vorlix-lock-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  ~FileLockTest() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name = "scores.dat") const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    ASSERT_TRUE(WriteFileReplacing(Path(name), bytes.data(), bytes.size()));
  }

  fs::path dir_;
};

} // namespace

TEST_F(FileLockTest, ReadsTheFirstBytesOfTheLockedFile) {
  Write("scores.dat", {1, 2, 3, 4, 5});
  TFileLock lock(Path());
  EXPECT_EQ(lock.State(), TFileState::File);
  EXPECT_EQ(lock.Hold(), TLockHold::Held);
  std::vector<uint8_t> data;
  EXPECT_TRUE(lock.Read(data, 3));
  EXPECT_EQ(data, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(lock.Read(data, 100));
  EXPECT_EQ(data.size(), 5u);
}

// A second holder waits; when the first replaced the file meanwhile, the second holds and reads
// the new one.
TEST_F(FileLockTest, AWaitingHolderGetsTheFileThatReplacedTheOne) {
  Write("scores.dat", {1});
  std::atomic<bool> secondHolds{false};
  std::vector<uint8_t> seen;
  std::thread second;
  {
    TFileLock first(Path());
    second = std::thread([&] {
      TFileLock lock(Path());
      secondHolds = true;
      lock.Read(seen, 10);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(secondHolds);
    Write("scores.dat", {2, 2});
  }
  second.join();
  EXPECT_TRUE(secondHolds);
  EXPECT_EQ(seen, (std::vector<uint8_t>{2, 2}));
}

// A missing file is made for the lock and goes again unless one was written in its place.
TEST_F(FileLockTest, AMissingFileIsMadeForTheLockOnly) {
  {
    TFileLock lock(Path());
    std::vector<uint8_t> data{9};
    EXPECT_EQ(lock.State(), TFileState::File);
    EXPECT_TRUE(lock.Read(data, 10));
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(fs::exists(Path()));
  }
  EXPECT_FALSE(fs::exists(Path()));
  {
    TFileLock lock(Path());
    Write("scores.dat", {7});
  }
  std::vector<uint8_t> data;
  ASSERT_TRUE(ReadWholeFile(Path(), data));
  EXPECT_EQ(data, std::vector<uint8_t>{7});
  // An empty file that was there before stays.
  Write("empty.dat", {});
  { TFileLock lock(Path("empty.dat")); }
  EXPECT_TRUE(fs::exists(Path("empty.dat")));
}

TEST_F(FileLockTest, WhatCannotBeLockedOrReadIsNamed) {
  std::vector<uint8_t> data{9};
  EXPECT_EQ(TFileLock(Path("missing/scores.dat")).State(), TFileState::Missing);
  EXPECT_FALSE(TFileLock(Path("missing/scores.dat")).Read(data, 10));
  EXPECT_TRUE(data.empty());
  Write("file", {1});
  EXPECT_EQ(TFileLock(Path("file/scores.dat")).State(), TFileState::Missing);
  fs::create_directory(Path("folder"));
  EXPECT_EQ(TFileLock(Path("folder")).State(), TFileState::NotAFile);
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
  EXPECT_EQ(TFileLock(Path("fifo")).State(), TFileState::NotAFile);
  fs::create_symlink("loop", Path("loop"));
  EXPECT_EQ(TFileLock(Path("loop")).State(), TFileState::Unreadable);
  fs::create_symlink("nowhere", Path("dangling"));
  EXPECT_EQ(TFileLock(Path("dangling")).State(), TFileState::Unreadable);
  EXPECT_FALSE(fs::exists(Path("nowhere"))); // a link to nowhere is not followed to make a file
}

using named_case::PrintTo;

struct StateCase {
  const char* what;
  // Makes the thing in the folder; the path to look at.
  fs::path (*make)(const fs::path& dir);
  TFileState state;
  std::vector<uint8_t> bytes;
};

class FileStateTest : public FileLockTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(FileStateTest, NamesWhatStandsAtThePath) {
  const std::string path = GetParam().make(dir_).string();
  EXPECT_EQ(FileStateAt(path), GetParam().state);
  std::vector<uint8_t> data{9};
  EXPECT_EQ(ReadFileAt(path, data), GetParam().state);
  EXPECT_EQ(data, GetParam().bytes);
}

namespace {

fs::path WriteFile(const fs::path& dir, const std::string& bytes) {
  EXPECT_TRUE(WriteFileReplacing((dir / "f").string(), bytes.data(), bytes.size()));
  return dir / "f";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Kinds, FileStateTest,
    ::testing::Values(
        StateCase{"Missing", [](const fs::path& d) { return d / "f"; }, TFileState::Missing, {}},
        StateCase{"InAMissingFolder",
                  [](const fs::path& d) { return d / "no" / "f"; },
                  TFileState::Missing,
                  {}},
        StateCase{"UnderAFile",
                  [](const fs::path& d) { return WriteFile(d, "x") / "f"; },
                  TFileState::Missing,
                  {}},
        StateCase{"File",
                  [](const fs::path& d) { return WriteFile(d, "ab"); },
                  TFileState::File,
                  {'a', 'b'}},
        StateCase{
            "Empty", [](const fs::path& d) { return WriteFile(d, ""); }, TFileState::File, {}},
        StateCase{"Folder",
                  [](const fs::path& d) {
                    fs::create_directory(d / "f");
                    return d / "f";
                  },
                  TFileState::NotAFile,
                  {}},
        StateCase{"Fifo",
                  [](const fs::path& d) {
                    mkfifo((d / "f").c_str(), 0644);
                    return d / "f";
                  },
                  TFileState::NotAFile,
                  {}},
        StateCase{"LinkToItself",
                  [](const fs::path& d) {
                    fs::create_symlink("f", d / "f");
                    return d / "f";
                  },
                  TFileState::Unreadable,
                  {}},
        StateCase{"LinkToNothing",
                  [](const fs::path& d) {
                    fs::create_symlink("nothing", d / "f");
                    return d / "f";
                  },
                  TFileState::Unreadable,
                  {}}),
    [](const auto& info) { return std::string(info.param.what); });

// The file keeps its path and gains a second name that never goes over anything.
TEST_F(FileLockTest, KeepAsideNeverOverwrites) {
  Write("scores.dat", {1});
  EXPECT_EQ(TFileLock(Path()).KeepAside(".bad"), Path("scores.dat.bad"));
  Write("scores.dat", {2});
  EXPECT_EQ(TFileLock(Path()).KeepAside(".bad"), Path("scores.dat.bad2"));
  std::vector<uint8_t> data;
  ASSERT_TRUE(ReadWholeFile(Path("scores.dat.bad"), data));
  EXPECT_EQ(data, std::vector<uint8_t>{1});
  ASSERT_TRUE(ReadWholeFile(Path("scores.dat.bad2"), data));
  EXPECT_EQ(data, std::vector<uint8_t>{2});
  ASSERT_TRUE(ReadWholeFile(Path(), data));
  EXPECT_EQ(data, std::vector<uint8_t>{2});
  EXPECT_EQ(TFileLock(Path("missing/scores.dat")).KeepAside(".bad"), "");
}

// The wait for another holder is bounded, and given up at once when asked; the file is open to
// be read all the same.
TEST_F(FileLockTest, AWaitForAnotherHolderEndsAfterItsTimeOrWhenGivenUp) {
  Write("scores.dat", {4, 5});
  const TOtherLockHolder other(Path());
  ASSERT_TRUE(other.Locked());
  int asked = 0;
  const TFileLock waited(
      Path(), [&] { return ++asked > 3; }, std::chrono::hours(1));
  EXPECT_EQ(waited.Hold(), TLockHold::Busy);
  EXPECT_EQ(asked, 4);
  const TFileLock timedOut(Path(), {}, std::chrono::milliseconds(100));
  EXPECT_EQ(timedOut.Hold(), TLockHold::Busy);
  EXPECT_EQ(timedOut.State(), TFileState::File);
  std::vector<uint8_t> data;
  EXPECT_TRUE(timedOut.Read(data, 10));
  EXPECT_EQ(data, (std::vector<uint8_t>{4, 5}));
}

// As on NFS: a file open for reading only gets no exclusive lock, so the file is opened for
// writing where it may be; where writing is refused it is opened for reading, and without a lock
// it is used all the same, which is said once.
struct RefusedLockCase {
  const char* what;
  void (*fault)(TFileFaults& faults, const std::string& dir);
  TLockHold hold;
};

class RefusedLockTest : public FileLockTest,
                        public ::testing::WithParamInterface<RefusedLockCase> {};

TEST_P(RefusedLockTest, TheFileIsUsedAllTheSame) {
  Write("scores.dat", {3});
  TFileFaults faults;
  GetParam().fault(faults, dir_.string());
  ::testing::internal::CaptureStderr();
  for (int turn = 0; turn < 2; ++turn) {
    const TFileLock lock(Path());
    EXPECT_EQ(lock.State(), TFileState::File);
    EXPECT_EQ(lock.Hold(), GetParam().hold);
    std::vector<uint8_t> data;
    EXPECT_TRUE(lock.Read(data, 10));
    EXPECT_EQ(data, std::vector<uint8_t>{3});
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  const std::string note = "\"" + Path() + "\" cannot be locked";
  if (GetParam().hold == TLockHold::Unlocked) {
    EXPECT_NE(said.find(note), std::string::npos) << said;
    EXPECT_EQ(said.find(note), said.rfind(note)) << said; // once
  } else {
    EXPECT_EQ(said, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, RefusedLockTest,
    ::testing::Values(
        RefusedLockCase{"LocksNeedWriting",
                        [](TFileFaults& f, const std::string&) { f.LocksNeedWriting(); },
                        TLockHold::Held},
        RefusedLockCase{"ReadOnlyFolder",
                        [](TFileFaults& f, const std::string& dir) { f.ReadOnly(dir); },
                        TLockHold::Held},
        RefusedLockCase{"ReadOnlyFolderLocksNeedWriting",
                        [](TFileFaults& f, const std::string& dir) {
                          f.ReadOnly(dir);
                          f.LocksNeedWriting();
                        },
                        TLockHold::Unlocked},
        RefusedLockCase{"NoLocks", [](TFileFaults& f, const std::string&) { f.NoLocks(); },
                        TLockHold::Unlocked}),
    [](const auto& info) { return std::string(info.param.what); });

// A file made for a lock that the file system does not give goes again.
TEST_F(FileLockTest, AFileMadeForALockThatWasNotGivenGoesAgain) {
  TFileFaults faults;
  faults.NoLocks();
  ::testing::internal::CaptureStderr();
  {
    const TFileLock lock(Path());
    EXPECT_EQ(lock.Hold(), TLockHold::Unlocked);
    EXPECT_TRUE(fs::exists(Path()));
  }
  ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(fs::exists(Path()));
}

// Where the file system has no hard links the second name is a copy; a file that another put at
// the path meanwhile, without the lock, gets none.
TEST_F(FileLockTest, KeepAsideCopiesWithoutHardLinksAndKeepsOnlyTheOpenFile) {
  const std::vector<uint8_t> bytes(100000, 0xee);
  Write("scores.dat", bytes);
  {
    TFileFaults faults;
    faults.NoHardLinks();
    EXPECT_EQ(TFileLock(Path()).KeepAside(".bad"), Path("scores.dat.bad"));
  }
  std::vector<uint8_t> data;
  ASSERT_TRUE(ReadWholeFile(Path("scores.dat.bad"), data));
  EXPECT_EQ(data, bytes);
  ASSERT_TRUE(ReadWholeFile(Path(), data));
  EXPECT_EQ(data, bytes);

  const TFileLock lock(Path());
  Write("scores.dat", {1});
  EXPECT_EQ(lock.KeepAside(".bad"), "");
  EXPECT_FALSE(fs::exists(Path("scores.dat.bad2")));
}

// A path that is a link locks, and keeps aside, the file it leads to, in that file's folder.
TEST_F(FileLockTest, ALinkLocksTheFileItLeadsTo) {
  fs::create_directory(Path("shared"));
  Write("shared/table.dat", {6});
  fs::create_symlink("shared/table.dat", Path());
  const TFileLock lock(Path());
  EXPECT_EQ(lock.Path(), fs::canonical(Path("shared/table.dat")).string());
  EXPECT_EQ(lock.Hold(), TLockHold::Held);
  EXPECT_EQ(lock.KeepAside(".bad"), lock.Path() + ".bad");
  EXPECT_TRUE(fs::is_symlink(Path()));
}

// An open that fails in a way a later one may not (an I/O error, no descriptor left) is told
// from what can never be opened; it makes no file.
struct OpenFaultCase {
  const char* what;
  int error;
  int opens; // that fail: where writing is refused, the open for reading as well
  bool forNow;
  TFileState state;
};

class FailedOpenTest : public FileLockTest, public ::testing::WithParamInterface<OpenFaultCase> {};

TEST_P(FailedOpenTest, IsToldForNowOrForGood) {
  Write("scores.dat", {3});
  TFileFaults faults;
  faults.FailOpens(Path(), GetParam().error, GetParam().opens);
  {
    const TFileLock lock(Path());
    EXPECT_EQ(lock.FailedForNow(), GetParam().forNow);
    EXPECT_EQ(lock.State(), GetParam().state);
    std::vector<uint8_t> data;
    EXPECT_FALSE(lock.Read(data, 10));
  }
  std::vector<uint8_t> data;
  ASSERT_TRUE(ReadWholeFile(Path(), data));
  EXPECT_EQ(data, std::vector<uint8_t>{3});
  const TFileLock again(Path());
  EXPECT_FALSE(again.FailedForNow());
  EXPECT_EQ(again.State(), TFileState::File);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FailedOpenTest,
    ::testing::Values(OpenFaultCase{"IoError", EIO, 1, true, TFileState::Missing},
                      OpenFaultCase{"NoDescriptorLeft", EMFILE, 1, true, TFileState::Missing},
                      OpenFaultCase{"NoneInTheSystem", ENFILE, 1, true, TFileState::Missing},
                      OpenFaultCase{"NoPermission", EACCES, 2, false, TFileState::Unreadable},
                      OpenFaultCase{"LinkLoop", ELOOP, 1, false, TFileState::Unreadable}),
    [](const auto& info) { return std::string(info.param.what); });

// Two writers in turn: the first puts a new file in place, the second holds that one's lock from
// before it stands there. The waiter's wait starts anew at the new file, so it outlasts both
// although together they hold the locks longer than one wait; whether the first lets its old
// file go at once or only later.
class TwoWritersInTurn : public FileLockTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoWritersInTurn, TheWaitStartsAnewAtEachNewFile) {
  const bool firstLetsGoAtOnce = GetParam();
  constexpr auto kWait = std::chrono::milliseconds(1000);
  Write("scores.dat", {1});
  std::optional<TOtherLockHolder> first(std::in_place, Path());
  ASSERT_TRUE(first->Locked());
  std::optional<TOtherLockHolder> second;
  int turn = 1;
  const auto start = std::chrono::steady_clock::now();
  // Asked on the waiter's own thread between its tries.
  const auto writers = [&] {
    const auto now = std::chrono::steady_clock::now() - start;
    if (turn == 1 && now >= kWait * 6 / 10) {
      Write("next.dat", {2, 2});
      second.emplace(Path("next.dat"));
      fs::rename(Path("next.dat"), Path());
      if (firstLetsGoAtOnce) first.reset();
      turn = 2;
    } else if (turn == 2 && now >= kWait * 13 / 10) {
      first.reset();
      second.reset();
      turn = 3;
    }
    return false;
  };
  const TFileLock waiter(Path(), writers, kWait);
  EXPECT_EQ(turn, 3) << "the wait ended before the second writer let go";
  EXPECT_EQ(waiter.Hold(), TLockHold::Held);
  std::vector<uint8_t> data;
  EXPECT_TRUE(waiter.Read(data, 10));
  EXPECT_EQ(data, (std::vector<uint8_t>{2, 2}));
}

INSTANTIATE_TEST_SUITE_P(FirstWriter, TwoWritersInTurn, ::testing::Bool(), [](const auto& info) {
  return info.param ? "LetsGoAtOnce" : "LetsGoLater";
});
