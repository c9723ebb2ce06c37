#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "game/form.h"
#include "game/scores.h"
#include "game/short_string.h"
#include "platform/byte_file.h"
#include "support/failing_writes.h"
#include "support/host.h"

namespace {

std::vector<uint8_t> Bytes(const TScores& t) {
  const auto* p = reinterpret_cast<const uint8_t*>(&t);
  return std::vector<uint8_t>(p, p + sizeof t);
}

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

// The table keeps what it can show and read back: a long default name is cut to 15 characters,
// and characters the font cannot draw are left out.
TEST(InsertHighScore, NamesKeepTheirFirst15DrawableCharacters) {
  TScores t{};
  EXPECT_EQ(InsertHighScore(t, std::string(300, 'x'), 7), 1);
  EXPECT_EQ(FromShortString(t.Entries[0].Name), std::string(15, 'x'));
  const std::string typed = std::string("A\tb\x01") + "c\x7f\xe9";
  EXPECT_EQ(InsertHighScore(t, typed, 9), 1);
  EXPECT_EQ(FromShortString(t.Entries[0].Name), "Abc\xe9");
  EXPECT_TRUE(IsValidScoreTable(t));
}

namespace {

class ScoresFileTest : public ::testing::Test {
protected:
  Tvform& f() { return host.Form(); }
  std::string ScoresPath() const { return (host.Dir() / "gdata/scores.dat").string(); }
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(host.Dir() / "gdata"))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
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
  const std::vector<uint8_t> old = Bytes(Table({300, 200}));
  host.WriteFile("gdata/scores.dat", old);
  LoadScores(f());
  f().Scores.BestLevel = 14;
  {
    TFailingWrites full;
    EXPECT_FALSE(FormClose(f()));
  }
  EXPECT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(FileBytes(), old);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"scores.dat"});
}

TEST_F(ScoresFileTest, AnEmptyFileIsAnUnchangedTable) {
  host.WriteFile("gdata/scores.dat", {});
  LoadScores(f());
  EXPECT_EQ(f().ScoresRead, 1);
  EXPECT_TRUE(Bytes(f().Scores) == std::vector<uint8_t>(2612, 0));
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_TRUE(FormClose(f()));
  EXPECT_EQ(FileBytes(), std::vector<uint8_t>(2612, 0));
}

// Tables that no game can have written: each is put aside whole and play starts from an
// empty table.
struct DamagedCase {
  const char* what;
  void (*damage)(TScores&);
};

class DamagedScoresFile : public ScoresFileTest,
                          public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedScoresFile, IsMovedAsideWithOneMessage) {
  TScores stored = Table({500, 400, 300});
  stored.BestLevel = 6;
  GetParam().damage(stored);
  const std::vector<uint8_t> bytes = Bytes(stored);
  host.WriteFile("gdata/scores.dat", bytes);
  f().Scores.Entries[0].Score = 77;
  LoadScores(f());
  EXPECT_TRUE(Bytes(f().Scores) == std::vector<uint8_t>(2612, 0));
  EXPECT_EQ(f().Scores.BestLevel, 0);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_NE(host.Messages[0].find("scores.dat.bad"), std::string::npos);
  std::vector<uint8_t> aside;
  ASSERT_TRUE(ReadWholeFile(ScoresPath() + ".bad", aside));
  EXPECT_EQ(aside, bytes);

  // The close writes the fresh table in its place and leaves the damaged one where it went.
  EXPECT_TRUE(FormClose(f()));
  EXPECT_EQ(FileBytes(), std::vector<uint8_t>(2612, 0));
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"scores.dat", "scores.dat.bad"}));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, DamagedScoresFile,
    ::testing::Values(
        DamagedCase{"BestLevelNegative", [](TScores& t) { t.BestLevel = -1; }},
        DamagedCase{"BestLevelBeyondTheLast", [](TScores& t) { t.BestLevel = 15; }},
        DamagedCase{"NameTooLong",
                    [](TScores& t) { ToShortString(t.Entries[1].Name, std::string(16, 'a')); }},
        DamagedCase{"ControlCharacter", [](TScores& t) { t.Entries[2].Name[2] = '\n'; }},
        DamagedCase{"UndrawableCharacter", [](TScores& t) { t.Entries[0].Name[1] = 0x85; }},
        DamagedCase{"NegativeScore", [](TScores& t) { t.Entries[9].Score = -1; }},
        DamagedCase{"ScoresOutOfOrder", [](TScores& t) { t.Entries[3].Score = 301; }},
        DamagedCase{"RandomBytes",
                    [](TScores& t) {
                      auto* p = reinterpret_cast<uint8_t*>(&t);
                      uint32_t x = 2612;
                      for (size_t i = 0; i < sizeof t; ++i)
                        p[i] = uint8_t((x = x * 1103515245 + 12345) >> 16);
                    }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.what; });

TEST_F(ScoresFileTest, ValidTablesAtTheLimitsAreReadAsTheyStand) {
  TScores stored{};
  stored.BestLevel = 14;
  for (int i = 0; i < 10; ++i) {
    ToShortString(stored.Entries[i].Name, std::string(15, char(i % 2 ? 0xff : ' ')));
    stored.Entries[i].Score = i < 5 ? 2147483647 : 0;
  }
  stored.Reserved[3] = 9; // reserved bytes are carried, not judged
  host.WriteFile("gdata/scores.dat", Bytes(stored));
  LoadScores(f());
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_TRUE(Bytes(f().Scores) == Bytes(stored));
}

TEST_F(ScoresFileTest, AnEarlierDamagedFileAsideIsNotOverwritten) {
  host.WriteFile("gdata/scores.dat.bad", {1, 2, 3});
  host.WriteFile("gdata/scores.dat", std::vector<uint8_t>(2612, 0xee));
  LoadScores(f());
  std::vector<uint8_t> first, second;
  ASSERT_TRUE(ReadWholeFile(ScoresPath() + ".bad", first));
  ASSERT_TRUE(ReadWholeFile(ScoresPath() + ".bad2", second));
  EXPECT_EQ(first, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(second, std::vector<uint8_t>(2612, 0xee));
}
