#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "game/form.h"
#include "game/saves.h"
#include "game/short_string.h"
#include "platform/byte_file.h"
#include "support/host.h"

namespace {

TScores Table(const std::vector<int32_t>& scores) {
  TScores t{};
  for (size_t i = 0; i < scores.size(); ++i) {
    ToShortString(t.Entries[i].Name, "P" + std::to_string(i + 1));
    t.Entries[i].Score = scores[i];
  }
  return t;
}

} // namespace

struct InsertCase {
  std::vector<int32_t> before;
  int32_t score, place;
  std::vector<int32_t> after;
};

class InsertHighScoreTest : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertHighScoreTest, StrictlyGreaterWinsAPlace) {
  const InsertCase& c = GetParam();
  TScores t = Table(c.before);
  t.BestLevel = 9;
  EXPECT_EQ(InsertHighScore(t, "New", c.score), c.place);
  std::vector<int32_t> after;
  for (const TScoreEntry& e : t.Entries) after.push_back(e.Score);
  EXPECT_EQ(after, c.after);
  if (c.place > 0) {
    EXPECT_EQ(FromShortString(t.Entries[c.place - 1].Name), "New");
  }
  // The entry below a new place is the one that stood there.
  if (c.place > 0 && c.place < 10 && !c.before.empty()) {
    EXPECT_EQ(FromShortString(t.Entries[c.place].Name), "P" + std::to_string(c.place));
  }
  EXPECT_EQ(t.BestLevel, 9);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, InsertHighScoreTest,
    ::testing::Values(InsertCase{{900, 800, 700, 600, 500, 400, 300, 200, 100, 0},
                                 800,
                                 3,
                                 {900, 800, 800, 700, 600, 500, 400, 300, 200, 100}},
                      InsertCase{
                          {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                      InsertCase{{}, 1, 1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                      InsertCase{{900, 800, 700, 600, 500, 400, 300, 200, 100, 50},
                                 50,
                                 0,
                                 {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}},
                      InsertCase{{900, 800, 700, 600, 500, 400, 300, 200, 100, 50},
                                 51,
                                 10,
                                 {900, 800, 700, 600, 500, 400, 300, 200, 100, 51}},
                      InsertCase{{900, 800, 700, 600, 500, 400, 300, 200, 100, 50},
                                 5000,
                                 1,
                                 {5000, 900, 800, 700, 600, 500, 400, 300, 200, 100}}));

TEST(InsertHighScore, LongNamesKeepTheirFirst255Characters) {
  TScores t{};
  EXPECT_EQ(InsertHighScore(t, std::string(300, 'x'), 7), 1);
  EXPECT_EQ(FromShortString(t.Entries[0].Name), std::string(255, 'x'));
}

namespace {

class ScoresFileTest : public ::testing::Test {
protected:
  Tvform& f() { return host.Form(); }
  std::string ScoresPath() const { return (host.Dir() / "gdata/scores.dat").string(); }
  std::vector<uint8_t> FileBytes() const {
    std::vector<uint8_t> data;
    EXPECT_TRUE(ReadWholeFile(ScoresPath(), data));
    return data;
  }
  THeadlessHost host;
};

} // namespace

TEST_F(ScoresFileTest, TableGoesBackAtTheCloseAsTheExactBlock) {
  TScores stored = Table({500, 400, 300});
  stored.BestLevel = 4;
  const auto* p = reinterpret_cast<const uint8_t*>(&stored);
  host.WriteFile("gdata/scores.dat", std::vector<uint8_t>(p, p + sizeof stored));
  LoadScores(f());
  EXPECT_EQ(f().Scores.BestLevel, 4);
  EXPECT_EQ(InsertHighScore(f().Scores, "Vorli", 450), 2);
  EXPECT_TRUE(FormClose(f()));
  std::vector<uint8_t> file = FileBytes();
  ASSERT_EQ(file.size(), 2612u);
  EXPECT_EQ(std::memcmp(file.data(), &f().Scores, 2612), 0);
}

TEST_F(ScoresFileTest, AShortFileFillsItsPartAndALongOneItsFirstBlock) {
  f().Scores = Table({10, 9, 8});
  host.WriteFile("gdata/scores.dat", {7, 0, 0, 0});
  LoadScores(f());
  EXPECT_EQ(f().Scores.BestLevel, 7);
  EXPECT_EQ(f().Scores.Entries[0].Score, 10);

  std::vector<uint8_t> longFile(3000, 0);
  longFile[0] = 2;
  host.WriteFile("gdata/scores.dat", longFile);
  LoadScores(f());
  EXPECT_EQ(f().Scores.BestLevel, 2);
  EXPECT_EQ(f().Scores.Entries[0].Score, 0);
}

TEST_F(ScoresFileTest, NoFileKeepsZerosAndTheCloseCreatesIt) {
  std::filesystem::create_directories(host.Dir() / "gdata");
  LoadScores(f());
  EXPECT_EQ(f().Scores.BestLevel, 0);
  EXPECT_TRUE(FormClose(f()));
  EXPECT_EQ(FileBytes(), std::vector<uint8_t>(2612, 0));
}

TEST_F(ScoresFileTest, ACloseBeforeTheTableWasReadWritesNothing) {
  std::filesystem::create_directories(host.Dir() / "gdata");
  EXPECT_TRUE(FormClose(f()));
  EXPECT_FALSE(std::filesystem::exists(ScoresPath()));
}

TEST_F(ScoresFileTest, AnUnreadableFileIsNotOverwritten) {
  std::filesystem::create_directories(host.Dir() / "gdata");
  // A link to itself exists but cannot be opened.
  std::filesystem::create_symlink("scores.dat", ScoresPath());
  LoadScores(f());
  f().Scores.Entries[0].Score = 100;
  EXPECT_TRUE(FormClose(f()));
  EXPECT_TRUE(std::filesystem::is_symlink(ScoresPath()));
}

TEST_F(ScoresFileTest, AFailedCloseKeepsTheOldFileAndIsReported) {
  host.WriteFile("gdata/scores.dat", std::vector<uint8_t>(2612, 3));
  LoadScores(f());
  f().Scores.BestLevel = 14;
  std::filesystem::create_directory(ScoresPath() + ".tmp");
  EXPECT_FALSE(FormClose(f()));
  EXPECT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(FileBytes(), std::vector<uint8_t>(2612, 3));
}
