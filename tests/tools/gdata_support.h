#pragma once
// The generated sample data beside the game's executable in the build tree.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/levels.h"
#include "platform/byte_file.h"
#include "platform/data_path.h"
#include "support/game_written.h"
#include "support/host.h"

// The build root (with a trailing slash): this test program lies in its "tests" folder.
inline std::string GdataRoot() {
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  return exe.parent_path().parent_path().string() + "/";
}

// The build writes the sample data; a tree without it skips the tests that read it.
inline bool SampleDataPresent() {
  return std::filesystem::is_directory(GdataRoot() + "gdata");
}
#define SKIP_WITHOUT_SAMPLE_DATA()                                                                 \
  do {                                                                                             \
    if (!SampleDataPresent()) GTEST_SKIP() << "no sample data in " << GdataRoot();                 \
  } while (false)

// Makes the host's own folder the game's folder, showing the sample data through links: what the
// game writes there (the high scores, a quick save, screenshots) goes with the host and never
// into the build, where it would meet the next test.
inline void UseSampleData(THeadlessHost& host) {
  namespace fs = std::filesystem;
  const fs::path built = GdataRoot();
  auto link = [](const fs::path& target, const fs::path& at) {
    if (!fs::exists(fs::symlink_status(at))) fs::create_symlink(target, at);
  };
  fs::create_directories(host.Dir() / "gdata");
  for (const fs::directory_entry& e : fs::directory_iterator(built / "gdata"))
    if (!WrittenByTheGame(e.path())) link(e.path(), host.Dir() / "gdata" / e.path().filename());
  link(built / "Vorlix.dat", host.Dir() / "Vorlix.dat");
  host.Form().ExeDir = host.Dir().string() + "/";
}

// A sample level, the test's parameter, loaded by the game's own loader into a headless game,
// with the teleport open as when the creature walks in.
class TSampleLevelTest : public testing::TestWithParam<int> {
protected:
  void SetUp() override {
    SKIP_WITHOUT_SAMPLE_DATA();
    UseSampleData(host_);
    ASSERT_TRUE(LoadLevel(host_.Form(), GetParam()));
    host_.World().TeleportCounter = 40;
  }
  const TWorld& World() { return host_.World(); }

  THeadlessHost host_;
};

// A file named as the game names it, found without letter case.
inline std::string GamePath(const std::string& name) {
  return ResolveDataPath(GdataRoot(), name);
}

// Starts sample level n in the host as the level menu would, with every level open.
inline void StartSampleLevel(THeadlessHost& host, int32_t level) {
  UseSampleData(host);
  Tvform& f = host.Form();
  f.Scores.BestLevel = 14;
  f.ChosenLevel = level;
  StartChosenLevel(f);
}
