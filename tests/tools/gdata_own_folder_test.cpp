// A game on the sample data writes into a folder of its own: its high scores and its quick save
// never reach the data in the build, which every other test reads and the program copies.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "game/form.h"
#include "game/saves.h"
#include "game/scores.h"
#include "gdata_support.h"
#include "support/host.h"

namespace fs = std::filesystem;

namespace {

// When the file was last written, or none when it does not exist.
std::optional<fs::file_time_type> Written(const fs::path& file) {
  std::error_code ec;
  const fs::file_time_type time = fs::last_write_time(file, ec);
  if (ec) return std::nullopt;
  return time;
}

} // namespace

TEST(GdataOwnFolder, TheScoresAndQuickSaveOfAGameStayOutOfTheBuild) {
  SKIP_WITHOUT_SAMPLE_DATA();
  const fs::path built = GdataRoot() + "gdata";
  const auto scoresBefore = Written(built / "scores.dat");
  const auto saveBefore = Written(built / "quick.vsv");
  {
    THeadlessHost host;
    StartSampleLevel(host, 2);
    Tvform& f = host.Form();
    LoadScores(f);
    EXPECT_GT(RecordHighScore(f, "Tester", 1000), 0);
    EXPECT_TRUE(SaveQuickSave(f));
    const fs::path own = fs::path(f.ExeDir) / "gdata";
    EXPECT_TRUE(fs::exists(own / "scores.dat"));
    EXPECT_TRUE(fs::exists(own / "quick.vsv"));
  }
  EXPECT_EQ(Written(built / "scores.dat"), scoresBefore);
  EXPECT_EQ(Written(built / "quick.vsv"), saveBefore);
}
