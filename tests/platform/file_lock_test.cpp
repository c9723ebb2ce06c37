#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/byte_file.h"
#include "platform/file_lock.h"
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
  std::vector<uint8_t> data;
  EXPECT_EQ(lock.Read(data, 3), TFileState::File);
  EXPECT_EQ(data, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(lock.Read(data, 100), TFileState::File);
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
    EXPECT_EQ(lock.Read(data, 10), TFileState::File);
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
  std::vector<uint8_t> data;
  EXPECT_EQ(TFileLock(Path("missing/scores.dat")).Read(data, 10), TFileState::Missing);
  fs::create_directory(Path("folder"));
  EXPECT_EQ(TFileLock(Path("folder")).Read(data, 10), TFileState::NotAFile);
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
  EXPECT_EQ(TFileLock(Path("fifo")).Read(data, 10), TFileState::NotAFile);
  fs::create_symlink("loop", Path("loop"));
  EXPECT_EQ(TFileLock(Path("loop")).Read(data, 10), TFileState::Unreadable);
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
