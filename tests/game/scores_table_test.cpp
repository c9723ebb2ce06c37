/*
 * Checks the high-score table at two levels: where a new score lands in a table in memory, and how
 * that table moves to and from "gdata/scores.dat". The file tests write bytes into a headless
 * game's folder, call LoadScores, change the table through RecordHighScore or RaiseBestLevel, and
 * then compare memory, file, folder and messages. The order matters, since without a LoadScores
 * first the game writes no file, not even in FormClose. Unreadable files are left in place and
 * damaged ones are moved aside, so those cases also check what remains in the folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "game/form.h"
#include "game/scores.h"
#include "game/short_string.h"
#include "platform/byte_file.h"
#include "support/failing_writes.h"
#include "support/host.h"
#include "support/named_case.h"

namespace {

// Copies the table's memory as it stands, so a comparison also covers reserved bytes and the
// unused tail of each name, not just the visible entries.
std::vector<uint8_t> Bytes(const TScores& t) {
  const auto* p = reinterpret_cast<const uint8_t*>(&t);
  return std::vector<uint8_t>(p, p + sizeof t);
}

// The n-th score gets the name Pn, which lets a test tell where an entry came from after it moved.
// Table({500, 400, 300}) gives P1 to P3 and leaves seven entries zero.
TScores Table(const std::vector<int32_t>& scores) {
  TScores t{};
  for (size_t i = 0; i < scores.size(); ++i) {
    ToShortString(t.Entries[i].Name, "P" + std::to_string(i + 1));
    t.Entries[i].Score = scores[i];
  }
  return t;
}

} // namespace

// Places count from 1, and 0 means the score won none. The list before may be shorter than the
// table, but the one after must name all ten scores.
struct InsertCase {
  std::vector<int32_t> before;
  int32_t score, place;
  std::vector<int32_t> after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// InsertCase.
void PrintTo(const InsertCase& c, std::ostream* os) {
  *os << "score " << c.score << " into " << c.before.size() << " scores";
  if (!c.before.empty()) *os << " down to " << c.before.back();
}

class InsertHighScoreTest : public ::testing::TestWithParam<InsertCase> {};

// A new score goes below an equal one: 800 into 900, 800, 700 takes place 3, and the last score of
// a full table drops out.
TEST_P(InsertHighScoreTest, StrictlyGreaterWinsAPlace) {
  const InsertCase& c = GetParam();
  TScores t = Table(c.before);
  // A marker that the insertion must leave alone; it is checked at the end.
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
    // Index c.place is the slot just below the new entry, as places count from 1. With place 3,
    // slot 3 must hold P3, which stood at index 2 before. Place 10 has no slot below it, and an
    // empty table has no name to find there.
    EXPECT_EQ(FromShortString(t.Entries[c.place].Name), "P" + std::to_string(c.place));
  }
  EXPECT_EQ(t.BestLevel, 9);
}

// The edges are a score equal to the last, 50 against 50, which wins nothing, and one point more,
// which takes place 10 and pushes the 50 out. A score of 0 wins no place even among zeros.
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
  // The literal is split because a hex escape takes in all hex digits that follow: "\x01c" would
  // be the single character 0x1c.
  const std::string typed = std::string("A\tb\x01") + "c\x7f\xe9";
  EXPECT_EQ(InsertHighScore(t, typed, 9), 1);
  // The tab, 0x01 and 0x7f are gone, while 0xe9 counts as drawable and stays.
  EXPECT_EQ(FromShortString(t.Entries[0].Name), "Abc\xe9");
  EXPECT_TRUE(IsValidScoreTable(t));
}

namespace {

// GoogleTest builds a new fixture for each test, so no test sees the table, the files or the
// messages of another.
class ScoresFileTest : public ::testing::Test {
protected:
  Tvform& f() { return host.Form(); }
  std::string ScoresPath() const { return (host.Dir() / "gdata/scores.dat").string(); }
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(host.Dir() / "gdata"))
      names.push_back(e.path().filename().string());
    // The iterator's order is unspecified, and the tests compare the list with a fixed one.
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

TEST_F(ScoresFileTest, AScoreGoesIntoTheFileAtOnceAsTheExactBlock) {
  TScores stored = Table({500, 400, 300});
  stored.BestLevel = 4;
  host.WriteFile("gdata/scores.dat", Bytes(stored));
  LoadScores(f());
  EXPECT_EQ(f().Scores.BestLevel, 4);
  // 450 lies between 500 and 400, hence place 2.
  EXPECT_EQ(RecordHighScore(f(), "Vorli", 450), 2);
  std::vector<uint8_t> file = FileBytes();
  ASSERT_EQ(file.size(), 2612u);
  EXPECT_TRUE(file == Bytes(f().Scores));
  EXPECT_EQ(FromShortString(f().Scores.Entries[1].Name), "Vorli");
  EXPECT_EQ(f().Scores.Entries[1].Score, 450);
  // The write leaves no other file behind in the folder.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"scores.dat"});

  // A score that wins no place writes nothing.
  std::filesystem::remove(ScoresPath());
  // The file was removed first, so a needless write would show up as a new file.
  EXPECT_EQ(RecordHighScore(f(), "Vorli", 0), 0);
  EXPECT_FALSE(std::filesystem::exists(ScoresPath()));
}

TEST_F(ScoresFileTest, ARisingBestLevelGoesIntoTheFileAtOnce) {
  host.WriteFile("gdata/scores.dat", Bytes(Table({500})));
  LoadScores(f());
  RaiseBestLevel(f(), 3);
  EXPECT_EQ(f().Scores.BestLevel, 3);
  // The file starts with BestLevel, low byte first, so a small level can be read from byte 0.
  EXPECT_EQ(FileBytes()[0], 3);
  // A level below the best changes nothing and writes nothing.
  std::filesystem::remove(ScoresPath());
  RaiseBestLevel(f(), 2);
  EXPECT_EQ(f().Scores.BestLevel, 3);
  EXPECT_FALSE(std::filesystem::exists(ScoresPath()));
}

// Without a table read at start-up there is no file to write: changes stay in memory.
TEST_F(ScoresFileTest, BeforeTheTableWasReadChangesStayInMemory) {
  // The folder is made so that a missing file means nothing was written, not that there was
  // nowhere to write it.
  std::filesystem::create_directories(host.Dir() / "gdata");
  EXPECT_EQ(RecordHighScore(f(), "Vorli", 50), 1);
  RaiseBestLevel(f(), 6);
  EXPECT_EQ(f().Scores.Entries[0].Score, 50);
  EXPECT_EQ(f().Scores.BestLevel, 6);
  EXPECT_TRUE(FormClose(f()));
  EXPECT_FALSE(std::filesystem::exists(ScoresPath()));
}

// The load copies only the bytes it finds. Four bytes replace BestLevel with 7 and leave the score
// 10 in memory, while of 3000 bytes the first 2612 replace the whole table.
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

// A missing file still counts as a table that was read, so the close may write. The next test
// skips LoadScores, and there the close writes nothing.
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

using named_case::PrintTo;

// Something that stands as the file but cannot be read is named once and never written over:
// the game plays on with a table in memory.
struct UnreadableCase {
  const char* what;
  void (*make)(const std::filesystem::path& file);
};

// Each kind of unreadable object is tried twice: present at the load, and put in place of a good
// file between the load and the next write.
class UnreadableScoresFile : public ScoresFileTest,
                             public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableScoresFile, IsNamedOnceAndKept) {
  std::filesystem::create_directories(host.Dir() / "gdata");
  GetParam().make(ScoresPath());
  // symlink_status looks at the link itself. Following a link that leads back to itself would
  // fail.
  const auto before = std::filesystem::symlink_status(ScoresPath());
  LoadScores(f());
  // This must be an ASSERT, because the next line reads Messages[0].
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_NE(host.Messages[0].find("\"" + ScoresPath() + "\" cannot be read"), std::string::npos);
  EXPECT_EQ(f().Scores.BestLevel, 0);

  EXPECT_EQ(RecordHighScore(f(), "Vorli", 100), 1);
  RaiseBestLevel(f(), 2);
  EXPECT_EQ(f().Scores.Entries[0].Score, 100);
  EXPECT_EQ(f().Scores.BestLevel, 2);
  EXPECT_TRUE(FormClose(f()));
  // Two changes and a close add no further message: the one from the load is all the player gets.
  EXPECT_EQ(host.Messages.size(), 1u);
  const auto after = std::filesystem::symlink_status(ScoresPath());
  EXPECT_EQ(after.type(), before.type());
  EXPECT_EQ(after.permissions(), before.permissions());
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"scores.dat"});
}

TEST_P(UnreadableScoresFile, FoundAtAWriteIsNamedOnceAndKept) {
  host.WriteFile("gdata/scores.dat", Bytes(Table({300})));
  LoadScores(f());
  std::filesystem::remove(ScoresPath());
  GetParam().make(ScoresPath());
  const auto before = std::filesystem::symlink_status(ScoresPath());
  // The 300 read earlier is still in memory, so 100 takes place 2 even though the file can no
  // longer be merged or written.
  EXPECT_EQ(RecordHighScore(f(), "Vorli", 100), 2);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_NE(host.Messages[0].find("\"" + ScoresPath() + "\" cannot be read"), std::string::npos);
  EXPECT_EQ(f().Scores.Entries[1].Score, 100);
  RaiseBestLevel(f(), 2);
  EXPECT_TRUE(FormClose(f()));
  EXPECT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(std::filesystem::symlink_status(ScoresPath()).type(), before.type());
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"scores.dat"});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadableScoresFile,
    ::testing::Values(
        // A link to itself exists but cannot be opened.
        UnreadableCase{"LinkToItself",
                       [](const std::filesystem::path& p) {
                         // A relative target is resolved from the link's own folder, so the bare
                         // file name makes the link point to itself.
                         std::filesystem::create_symlink(p.filename(), p);
                       }},
        UnreadableCase{
            "Folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        // Reading one would wait for a writer.
        UnreadableCase{"Fifo", [](const std::filesystem::path& p) { mkfifo(p.c_str(), 0644); }}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.what; });

// A failed write keeps the file as it was and is reported; what it should have stored is tried
// again by the next write, so the close still keeps the score.
TEST_F(ScoresFileTest, AFailedWriteIsReportedAndTheNextWriteStoresItsChange) {
  const std::vector<uint8_t> old = Bytes(Table({300, 200}));
  host.WriteFile("gdata/scores.dat", old);
  LoadScores(f());
  {
    // Writes fail as long as this object lives. The block's end lets them work again for the
    // second close.
    TFailingWrites full;
    EXPECT_EQ(RecordHighScore(f(), "Vorli", 250), 2);
    RaiseBestLevel(f(), 5);
    EXPECT_FALSE(FormClose(f()));
  }
  // One message for each failed attempt: the score, the best level and the close.
  ASSERT_EQ(host.Messages.size(), 3u);
  EXPECT_EQ(host.Messages[0], "Cannot create file \"" + ScoresPath() + "\".");
  EXPECT_EQ(FileBytes(), old);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"scores.dat"});
  EXPECT_EQ(f().Scores.Entries[1].Score, 250); // the game shows it meanwhile
  EXPECT_EQ(f().Scores.BestLevel, 5);

  EXPECT_TRUE(FormClose(f()));
  // Table numbers the names afresh, so two need mending: the 250 is Vorli's, and the 200 moved
  // down from place 2 but is still P2.
  TScores want = Table({300, 250, 200});
  want.BestLevel = 5;
  ToShortString(want.Entries[1].Name, "Vorli");
  ToShortString(want.Entries[2].Name, "P2");
  EXPECT_TRUE(FileBytes() == Bytes(want));
}

// A table damaged while the game runs goes aside at the next write like one found at start-up;
// the change is written onto an empty table.
TEST_F(ScoresFileTest, ATableDamagedMeanwhileGoesAsideAtTheNextWrite) {
  host.WriteFile("gdata/scores.dat", Bytes(Table({300, 200})));
  LoadScores(f());
  const std::vector<uint8_t> damaged(2612, 0xee);
  host.WriteFile("gdata/scores.dat", damaged);
  // Place 1, although 100 is below the 300 read at the start: the damaged file makes the game drop
  // its table in memory too, and the score goes into an empty one.
  EXPECT_EQ(RecordHighScore(f(), "Vorli", 100), 1);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_NE(host.Messages[0].find("scores.dat.bad"), std::string::npos);
  std::vector<uint8_t> aside;
  ASSERT_TRUE(ReadWholeFile(ScoresPath() + ".bad", aside));
  EXPECT_EQ(aside, damaged);
  TScores want = Table({100});
  ToShortString(want.Entries[0].Name, "Vorli");
  EXPECT_TRUE(FileBytes() == Bytes(want));
  EXPECT_TRUE(Bytes(f().Scores) == Bytes(want));
}

TEST_F(ScoresFileTest, AnEmptyFileIsAnUnchangedTable) {
  host.WriteFile("gdata/scores.dat", {});
  LoadScores(f());
  // Zero bytes count as a successful read, which is what lets the close below write a full block.
  EXPECT_EQ(f().ScoresRead, 1);
  EXPECT_TRUE(Bytes(f().Scores) == std::vector<uint8_t>(2612, 0));
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_TRUE(FormClose(f()));
  EXPECT_EQ(FileBytes(), std::vector<uint8_t>(2612, 0));
}

// Tables that no game can have written: each is put aside whole and play starts from an
// empty table.
struct DamagedCase {
  // The damage function gets a valid table, three falling scores and best level 6, and spoils it
  // in place, so each case fails for its own reason.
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
  // A leftover in memory. The load must clear it as well, or the 77 would reach the new file at
  // the close.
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
  // Both files remain: the fresh table under the usual name and the damaged bytes under ".bad".
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"scores.dat", "scores.dat.bad"}));
}

// The order case sets the fourth score to 301, just above the third, 300. A best level of 15 is
// refused, while the limits test below shows 14 accepted.
INSTANTIATE_TEST_SUITE_P(
    Fields, DamagedScoresFile,
    ::testing::Values(DamagedCase{"BestLevelNegative", [](TScores& t) { t.BestLevel = -1; }},
                      DamagedCase{"BestLevelBeyondTheLast", [](TScores& t) { t.BestLevel = 15; }},
                      DamagedCase{"NegativeScore", [](TScores& t) { t.Entries[9].Score = -1; }},
                      DamagedCase{"ScoresOutOfOrder", [](TScores& t) { t.Entries[3].Score = 301; }},
                      DamagedCase{"RandomBytes",
                                  [](TScores& t) {
                                    auto* p = reinterpret_cast<uint8_t*>(&t);
                                    // A fixed seed gives the same bytes in every run. The unsigned
                                    // product wraps around by rule, and each byte is taken from
                                    // bits 16 to 23 of x.
                                    uint32_t x = 2612;
                                    for (size_t i = 0; i < sizeof t; ++i)
                                      p[i] = uint8_t((x = x * 1103515245 + 12345) >> 16);
                                  }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.what; });

// Names may be as long as their length byte allows and hold any character.
TEST_F(ScoresFileTest, ValidTablesAtTheLimitsAreReadAsTheyStand) {
  TScores stored{};
  stored.BestLevel = 14;
  for (int i = 0; i < 10; ++i) {
    // The first five names use all 255 characters and the others 15, alternating between spaces
    // and 0xff. The five equal top scores also show that ties count as ordered.
    ToShortString(stored.Entries[i].Name, std::string(i < 5 ? 255 : 15, char(i % 2 ? 0xff : ' ')));
    stored.Entries[i].Score = i < 5 ? 2147483647 : 0;
  }
  // A control character inside a stored name is accepted on loading, although InsertHighScore
  // leaves such characters out of new names.
  stored.Entries[2].Name[3] = '\n';
  stored.Entries[3].Name[1] = 0x85;
  stored.Reserved[3] = 9; // reserved bytes are carried, not judged
  host.WriteFile("gdata/scores.dat", Bytes(stored));
  LoadScores(f());
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_TRUE(Bytes(f().Scores) == Bytes(stored));
}

// With ".bad" already taken, the damaged file goes to ".bad2", so the bytes put aside earlier
// survive.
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
