/*
 * Loads levels from files written into a headless host's folder and checks the world, the menu
 * state, the messages and the music that result. LoadLevel is called directly or through
 * StartNewGame and StartChosenLevel, which add the loading screen and the switch into the game. A
 * refused level must leave the world as it was, so those tests first load a good level, plant
 * marks in it and look for them afterwards. World and form are shared by all calls on one host, so
 * the order of loads within a test matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/effects.h"
#include "game/levels.h"
#include "level_fixture.h"
#include "platform/byte_file.h"
#include "support/named_case.h"

namespace {

// Replaces two services with recorders, so tests can count loading screens and see which worlds
// had their assets loaded. The callbacks capture this, so the host must stay where it was
// constructed.
struct LevelHost : THeadlessHost {
  int LoadingScreens = 0;
  std::vector<int32_t> WorldsLoaded;
  LevelHost() {
    Form().Services.DrawLoadingScreen = [this] { ++LoadingScreens; };
    Form().Services.LoadWorldAssets = [this](int32_t n) { WorldsLoaded.push_back(n); };
  }
};

} // namespace

struct FrictionCase {
  float stored;
  int32_t difficulty;
  float played;
};

void PrintTo(const FrictionCase& c, std::ostream* os) {
  *os << "stored " << c.stored << ", difficulty " << c.difficulty;
}

class LevelFriction : public ::testing::TestWithParam<FrictionCase> {};

// Difficulty 0 caps the friction at 0.91 and difficulty 1 at 0.93, while 2 plays it as stored. It
// is a cap and not a replacement: a stored 0.9 lies below both limits and stays 0.9.
TEST_P(LevelFriction, EasierDifficultiesCapSlipperyLevels) {
  const FrictionCase& c = GetParam();
  LevelHost host;
  TLevelDescription level = FlatLevel();
  level.Params.Friction = c.stored;
  WriteLevel(host, 2, level);
  // Must be set before the load, because LoadLevel applies the cap while it sets up the
  // parameters.
  host.World().Difficulty = c.difficulty;
  ASSERT_TRUE(LoadLevel(host.Form(), 2));
  EXPECT_FLOAT_EQ(host.World().Params().Friction, c.played);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, LevelFriction,
                         ::testing::Values(FrictionCase{0.98f, 0, 0.91f},
                                           FrictionCase{0.98f, 1, 0.93f},
                                           FrictionCase{0.98f, 2, 0.98f},
                                           FrictionCase{0.9f, 0, 0.9f}, FrictionCase{0.9f, 1, 0.9f},
                                           FrictionCase{0.9f, 2, 0.9f}));

// The world is first given leftovers of an earlier game, such as raised flags, a lowered floor and
// running effects, so that each reset checked below has something to undo.
TEST(LoadLevel, SetsTheWorldUpToPlay) {
  LevelHost host;
  TLevelDescription level = FlatLevel(6, 33);
  level.Params.HasWater = 1;
  WriteLevel(host, 4, level);
  TWorld& w = host.World();
  Tvform& f = host.Form();
  w.LevelFinished = w.ExitReached = w.SharkAlarm = 1;
  w.TeleportCounter = 30;
  w.Floor = -200;
  f.GravityStep = 0.066f;
  AddEffect(w.Effects, 1, {}, {}, {}, 5, 0, {}, 1, 0);
  AddEffect(w.Flares, 1, {}, {}, {}, 5, 0, {}, 1, 0);

  ASSERT_TRUE(LoadLevel(f, 4));
  EXPECT_EQ(w.Level, 4);
  EXPECT_EQ(w.UnitCount, 2);
  EXPECT_EQ(w.Units[1].Kind, 1);
  EXPECT_EQ(w.Units[2].AiState, 7);
  EXPECT_EQ(w.BonusCount, 1);
  EXPECT_EQ(w.Effects.Count, 0);
  EXPECT_EQ(w.Flares.Count, 0);
  // The respawn cell comes from the level's StartX and StartZ, both 33 here.
  EXPECT_EQ(w.RespawnX, 33);
  EXPECT_EQ(w.RespawnZ, 33);
  EXPECT_EQ(w.TeleportCounter, 0);
  EXPECT_EQ(w.LevelFinished + w.ExitReached + w.SharkAlarm, 0);
  EXPECT_EQ(w.World6, 1);
  // The creature stands in the middle of its start cell, 33 + 0.5, and on top of the board: height
  // 4 is one unit, so y is 1.
  EXPECT_FLOAT_EQ(w.Units[1].Pos.x, 33.5f);
  EXPECT_FLOAT_EQ(w.Units[1].Pos.y, 1.0f);
  EXPECT_FLOAT_EQ(w.Units[1].Pos.z, 33.5f);
  EXPECT_EQ(w.SkyColor.r, level.Params.DayColor.r);
  EXPECT_EQ(w.SkyColor.b, level.Params.DayColor.b);
  EXPECT_EQ(w.Floor, 0);
  EXPECT_EQ(f.GravityStep, 0.018f);
  EXPECT_EQ(f.LoadedWorld, 6);
  EXPECT_EQ(w.GameState, 0); // the game start, not the load, switches to the game
}

// Levels 1 and 2 share world 2, so the second load keeps the assets and only level 3 asks for new
// ones: {2, 3}, not {2, 2, 3}.
TEST(LoadLevel, ReloadsBoardPiecesOnlyForAnotherWorld) {
  LevelHost host;
  WriteLevel(host, 1, FlatLevel(2));
  WriteLevel(host, 2, FlatLevel(2));
  WriteLevel(host, 3, FlatLevel(3));
  ASSERT_TRUE(LoadLevel(host.Form(), 1));
  ASSERT_TRUE(LoadLevel(host.Form(), 2));
  ASSERT_TRUE(LoadLevel(host.Form(), 3));
  EXPECT_EQ(host.WorldsLoaded, (std::vector<int32_t>{2, 3}));
}

// The unit file brings its own bodies, so the lives have to be carried over the read. The load
// adds one life and the respawn takes its cost: with 2 lives and a cost of 1 the result is 2 + 1 -
// 1 = 2.
TEST(LoadLevel, KeepsTheLivesAcrossALevelChange) {
  LevelHost host;
  WriteLevel(host, 4, FlatLevel());
  host.World().Bodies[1].Lives = 2;
  ASSERT_TRUE(LoadLevel(host.Form(), 4));
  EXPECT_EQ(host.World().Bodies[1].Lives, 3 - RespawnCost());
}

// The best level is a maximum: after level 5, loading level 2 leaves it at 5.
TEST(LoadLevel, BestLevelRisesAndNeverFalls) {
  LevelHost host;
  WriteLevel(host, 2, FlatLevel());
  WriteLevel(host, 5, FlatLevel());
  ASSERT_TRUE(LoadLevel(host.Form(), 5));
  EXPECT_EQ(host.Form().Scores.BestLevel, 5);
  ASSERT_TRUE(LoadLevel(host.Form(), 2));
  EXPECT_EQ(host.Form().Scores.BestLevel, 5);
}

// The bonus file is the one file a level can do without. Level 1 is loaded first so that its
// single bonus would show up if the count were not cleared.
TEST(LoadLevel, MissingBonusFileMeansNoBonuses) {
  LevelHost host;
  WriteLevel(host, 1, FlatLevel());
  WriteLevel(host, 2, FlatLevel());
  std::filesystem::remove(host.Dir() / "gdata/levels/level2.vbn");
  ASSERT_TRUE(LoadLevel(host.Form(), 1));
  ASSERT_EQ(host.World().BonusCount, 1);
  ASSERT_TRUE(LoadLevel(host.Form(), 2));
  EXPECT_EQ(host.World().BonusCount, 0);
}

TEST(LoadLevel, MissingLevelGoesToTheMenuAndChangesNothing) {
  LevelHost host;
  TLevelDescription level = FlatLevel();
  WriteLevel(host, 2, level);
  level.Units[0].Kind = 2; // level 3's slot 1 is no creature
  WriteLevel(host, 3, level);
  Tvform& f = host.Form();
  TWorld& w = host.World();
  ASSERT_TRUE(LoadLevel(f, 2));
  w.GameState = 1;
  // These two values are in no level file, so they survive only if a refused load writes neither
  // units nor cells.
  w.Units[2].Pos.x = 77;
  w.Cell(3, 3).Height = 99;

  // Level 15 is in no table: it has no files to name.
  const std::string levels = (host.Dir() / "gdata/levels/").string();
  // Level 3 has a unit file without the creature, level 4 has no files at all and level 15 has no
  // table entry. For level 4 the message names the unit file and not the board, so the unit file
  // is looked at first.
  for (auto [n, message] :
       {std::pair<int32_t, std::string>{3, "Cannot start level 3: \"" + levels +
                                               "level3.vun\" holds no player creature in slot 1."},
        {4, "Cannot start level 4: \"" + levels + "level4.vun\" is missing."},
        {15, ""}}) {
    // The refusal before this one has already set both states, so they are put back for each case;
    // otherwise the checks would pass without the load doing anything.
    w.GameState = 1;
    f.FrontEndState = 0;
    host.Messages.clear();
    EXPECT_FALSE(LoadLevel(f, n)) << n;
    EXPECT_EQ(w.GameState, 2);
    EXPECT_EQ(f.FrontEndState, 5);
    EXPECT_EQ(w.Level, 2);
    EXPECT_EQ(w.UnitCount, 2);
    EXPECT_EQ(w.Units[2].Pos.x, 77);
    EXPECT_EQ(w.Cell(3, 3).Height, 99);
    EXPECT_EQ(host.Messages,
              message.empty() ? std::vector<std::string>{} : std::vector<std::string>{message});
  }
}

using named_case::PrintTo;

// A board file that is missing or cut short is no level: the start stays in the menu, the
// world keeps the level it had and the player is told why.
struct BoardFileCase {
  const char* what;
  long size;         // bytes kept of the board file; -1: no file
  const char* fault; // empty: the level loads
};

class LevelBoardFile : public ::testing::TestWithParam<BoardFileCase> {};

// ReadLevelBlock fills a short board up with zeros, so the refusal of a cut file has to come from
// the load around it. The test goes through StartChosenLevel to cover the way from the menu as
// well.
TEST_P(LevelBoardFile, OnlyAWholeBoardMakesALevel) {
  const BoardFileCase& c = GetParam();
  LevelHost host;
  Tvform& f = host.Form();
  TWorld& w = host.World();
  WriteLevel(host, 1, FlatLevel());
  ASSERT_TRUE(LoadLevel(f, 1));
  w.Cell(3, 3).Height = 99;

  // World 2 and start 40 differ from level 1's world 1 and start 30, so a partly loaded level 2
  // would show in the checks at the end.
  TLevelDescription level = FlatLevel(2, 40);
  WriteLevel(host, 2, level);
  const std::filesystem::path board = host.Dir() / "gdata/levels/level2.vlv";
  if (c.size < 0) {
    std::filesystem::remove(board);
  } else {
    std::vector<uint8_t> bytes = LevelBoardBytes(level);
    // Shortens the file or pads it with zeros. The -1 case is handled above, since as a size_t it
    // would be a huge length.
    bytes.resize(static_cast<size_t>(c.size), 0);
    host.WriteFile("gdata/levels/level2.vlv", bytes);
  }
  w.GameState = TGameState::FrontEnd;
  f.FrontEndState = TFrontEndState::Difficulty;
  // With no best level StartChosenLevel returns without trying to load, and no message would
  // appear.
  f.Scores.BestLevel = 2;
  f.ChosenLevel = 2;
  StartChosenLevel(f);
  if (std::string(c.fault).empty()) {
    EXPECT_EQ(w.GameState, TGameState::Game);
    EXPECT_EQ(w.Level, 2);
    EXPECT_EQ(w.Params().WorldNumber, 2);
    EXPECT_TRUE(host.Messages.empty());
    return;
  }
  EXPECT_EQ(host.Messages, std::vector<std::string>{"Cannot start level 2: \"" + board.string() +
                                                    "\" " + c.fault + "."});
  EXPECT_EQ(w.GameState, TGameState::FrontEnd);
  EXPECT_EQ(f.FrontEndState, TFrontEndState::MainMenu);
  EXPECT_EQ(w.Level, 1);
  EXPECT_EQ(w.Params().WorldNumber, 1);
  EXPECT_EQ(w.Units[1].Pos.x, 30.5f);
  EXPECT_EQ(w.Cell(3, 3).Height, 99);
}

// The limit is tested from both sides: one byte short is refused, the exact size loads, and 10
// extra bytes at the end do no harm.
INSTANTIATE_TEST_SUITE_P(
    Sizes, LevelBoardFile,
    ::testing::Values(BoardFileCase{"Missing", -1, "is missing"},
                      BoardFileCase{"Empty", 0, "is shorter than 262,468 bytes"},
                      BoardFileCase{"HeaderOnly", 256, "is shorter than 262,468 bytes"},
                      BoardFileCase{"OneByteShort", kLevelBoardFileSize - 1,
                                    "is shorter than 262,468 bytes"},
                      BoardFileCase{"Whole", kLevelBoardFileSize, ""},
                      BoardFileCase{"Longer", kLevelBoardFileSize + 10, ""}),
    [](const ::testing::TestParamInfo<BoardFileCase>& info) { return info.param.what; });

// Files that stand but make no level: each is named with what is wrong, the game stays in the
// menu and the world keeps the level it had.
struct RefusedFileCase {
  const char* what;
  const char* file; // the refused file's extension
  // Spoils level 2's file at path (written whole beforehand).
  void (*spoil)(const std::filesystem::path& path);
  // The words between the quoted path and the final full stop of the message.
  const char* fault;
};

class RefusedLevelFile : public ::testing::TestWithParam<RefusedFileCase> {};

namespace {

// Removes the old file first, so the bytes go into a new file and nothing of a longer old one
// remains.
void Replace(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::remove(path);
  FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

// The file's bytes with a 32-bit value put at an offset.
void Patch(const std::filesystem::path& path, size_t at, int32_t value) {
  std::vector<uint8_t> bytes;
  // An ASSERT needs a function returning void and leaves only this helper, so after a failed read
  // the test itself still runs on.
  ASSERT_TRUE(ReadWholeFile(path.string(), bytes));
  // Overwrites 4 bytes in the machine's own byte order; at + 4 must lie within the file.
  std::memcpy(bytes.data() + at, &value, 4);
  Replace(path, bytes);
}

// The file has to go first, because a folder cannot be created under a name that is taken.
void MakeFolder(const std::filesystem::path& path) {
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
}

// The target is the bare file name, which is resolved from the link's own folder and so leads back
// to the link. The name exists but opening it fails, which must be told apart from a missing file.
void MakeLinkToItself(const std::filesystem::path& path) {
  std::filesystem::remove(path);
  std::filesystem::create_symlink(path.filename(), path);
}

// The parameters start after the header and the cells, at 256 + 128 * 128 * 16 = 262400; the world
// number is 20 bytes in and the friction 36.
constexpr size_t kWorldNumberAt = 262400 + 20, kFrictionAt = 262400 + 36;

} // namespace

TEST_P(RefusedLevelFile, IsNamedAndChangesNothing) {
  const RefusedFileCase& c = GetParam();
  LevelHost host;
  Tvform& f = host.Form();
  TWorld& w = host.World();
  WriteLevel(host, 1, FlatLevel());
  ASSERT_TRUE(LoadLevel(f, 1));
  w.Cell(3, 3).Height = 99;
  // Set to the running game, so that the return to the front end is a visible change.
  w.GameState = TGameState::Game;
  WriteLevel(host, 2, FlatLevel(2, 40));
  const std::filesystem::path path = host.Dir() / ("gdata/levels/level2" + std::string(c.file));
  // Runs after all of level 2's files were written whole, so the spoiled file is the only reason
  // for a refusal.
  c.spoil(path);
  host.Messages.clear();

  EXPECT_FALSE(LoadLevel(f, 2));
  EXPECT_EQ(host.Messages, std::vector<std::string>{"Cannot start level 2: \"" + path.string() +
                                                    "\" " + c.fault + "."});
  EXPECT_EQ(w.GameState, TGameState::FrontEnd);
  EXPECT_EQ(f.FrontEndState, TFrontEndState::MainMenu);
  EXPECT_EQ(w.Level, 1);
  EXPECT_EQ(w.Params().WorldNumber, 1);
  EXPECT_EQ(w.BonusCount, 1);
  EXPECT_EQ(w.Cell(3, 3).Height, 99);
  // A refused level must not count as reached.
  EXPECT_EQ(f.Scores.BestLevel, 1);
}

// A folder or a looping link in place of the bonus file refuses the level, although an absent
// bonus file is accepted. Worlds 0 and 173 fall on either side of 1..7, and 0x7fc00000 is the bit
// pattern of a quiet NaN.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedLevelFile,
    ::testing::Values(
        RefusedFileCase{"UnitsFolder", ".vun", MakeFolder, "is not a file"},
        RefusedFileCase{"UnitsLinkToItself", ".vun", MakeLinkToItself, "cannot be read"},
        RefusedFileCase{"UnitsEmpty", ".vun",
                        [](const std::filesystem::path& p) { Replace(p, {}); }, "holds no units"},
        RefusedFileCase{"UnitsCountZero", ".vun",
                        [](const std::filesystem::path& p) { Patch(p, 0, 0); }, "holds no units"},
        RefusedFileCase{"UnitsRandom", ".vun",
                        [](const std::filesystem::path& p) {
                          // A generator with a fixed start value gives the same bytes on each run.
                          // Clearing the count's top byte keeps it from being negative, so the
                          // refusal comes from slot 1 and not from the count.
                          std::vector<uint8_t> bytes(145000);
                          uint32_t x = 27;
                          for (uint8_t& b : bytes) b = uint8_t((x = x * 1103515245 + 12345) >> 16);
                          bytes[3] = 0; // a count that is not negative
                          Replace(p, bytes);
                        },
                        "holds no player creature in slot 1"},
        RefusedFileCase{"BonusesFolder", ".vbn", MakeFolder, "is not a file"},
        RefusedFileCase{"BonusesLinkToItself", ".vbn", MakeLinkToItself, "cannot be read"},
        RefusedFileCase{"BoardFolder", ".vlv", MakeFolder, "is not a file"},
        RefusedFileCase{"BoardWorld173", ".vlv",
                        [](const std::filesystem::path& p) { Patch(p, kWorldNumberAt, 173); },
                        "holds world 173, not 1..7"},
        RefusedFileCase{"BoardWorld0", ".vlv",
                        [](const std::filesystem::path& p) { Patch(p, kWorldNumberAt, 0); },
                        "holds world 0, not 1..7"},
        RefusedFileCase{"BoardFrictionNaN", ".vlv",
                        [](const std::filesystem::path& p) { Patch(p, kFrictionAt, 0x7fc00000); },
                        "holds a Friction that is not a number"}),
    [](const auto& info) { return std::string(info.param.what); });

// The table has 0 for level 0, so the load moves on to level 1. Level 15 also has 0, but there the
// load ends in the menu.
TEST(LoadLevel, AnEntryOfZeroSkipsToTheNextLevel) {
  LevelHost host;
  WriteLevel(host, 1, FlatLevel());
  ASSERT_TRUE(LoadLevel(host.Form(), 0));
  EXPECT_EQ(host.World().Level, 1);
}

TEST(StartNewGame, StartsLevelOneWithTheDifficultysLives) {
  for (int32_t difficulty = 0; difficulty <= 2; ++difficulty) {
    // A new host for each difficulty, so the loading screen count and the lives start afresh.
    LevelHost host;
    WriteLevel(host, 1, FlatLevel());
    Tvform& f = host.Form();
    TWorld& w = host.World();
    w.Difficulty = difficulty;
    w.Score = 500;
    w.GameState = 2;
    f.Paused = f.InGameMenu = 1;
    f.FrontEndValue = 3;
    StartNewGame(f);
    EXPECT_EQ(host.LoadingScreens, 1);
    EXPECT_EQ(w.GameState, 1);
    EXPECT_EQ(w.Level, 1);
    EXPECT_EQ(w.Score, 0);
    // The load takes away the cost of placing the creature, so the lives seen here are the
    // starting lives less RespawnCost.
    EXPECT_EQ(w.Bodies[1].Lives, 4 + LivesTable[difficulty] - RespawnCost());
    EXPECT_EQ(f.Paused + f.InGameMenu, 0);
    EXPECT_EQ(f.FrontEndValue, 0);
  }
}

// No level is written, so both ways of starting fail. The score must still be 500: it may be reset
// only once the level has loaded.
TEST(GameStart, AMissingLevelStaysInTheMainMenu) {
  LevelHost host;
  Tvform& f = host.Form();
  TWorld& w = host.World();
  w.GameState = 2;
  w.Score = 500;
  f.FrontEndState = TFrontEndState::Difficulty;
  StartNewGame(f);
  EXPECT_EQ(w.GameState, 2);
  EXPECT_EQ(f.FrontEndState, 5);
  EXPECT_EQ(w.Score, 500);

  // Gets StartChosenLevel past its check for a reached level, so that it fails on the files
  // instead.
  f.Scores.BestLevel = 3;
  f.ChosenLevel = 3;
  f.FrontEndState = TFrontEndState::Difficulty;
  StartChosenLevel(f);
  EXPECT_EQ(w.GameState, 2);
  EXPECT_EQ(f.FrontEndState, 5);
  EXPECT_EQ(w.Score, 500);
}

// Without a best level the call does nothing, not even show the loading screen, although level 3's
// files are there. The second half changes the best level and the same call starts the game.
TEST(StartChosenLevel, NeedsALevelEverReached) {
  LevelHost host;
  WriteLevel(host, 3, FlatLevel());
  Tvform& f = host.Form();
  f.ChosenLevel = 3;
  host.World().GameState = 2;
  StartChosenLevel(f);
  EXPECT_EQ(host.LoadingScreens, 0);
  EXPECT_EQ(host.World().GameState, 2);
  EXPECT_EQ(host.World().Level, 0);

  f.Scores.BestLevel = 3;
  f.Paused = 1;
  StartChosenLevel(f);
  EXPECT_EQ(host.LoadingScreens, 1);
  EXPECT_EQ(host.World().GameState, 1);
  EXPECT_EQ(host.World().Level, 3);
  EXPECT_EQ(f.Paused, 0);
}

TEST(LevelMusic, LevelsPlayTheirWorldsTrackAndAMissingOneTheMenus) {
  LevelHost host;
  Tvform& f = host.Form();
  f.MusicOn = 1;
  for (const char* track : {"Track1", "Track2", "Menu"})
    host.WriteFile(std::string("gdata/music/") + track + ".ogg", {1});
  // Level 1 lies in world 2, so Track2 shows that the track follows the world and not the level
  // number.
  WriteLevel(host, 1, FlatLevel(2));
  auto last = [&] {
    const auto& t = host.Audio.StreamTracks;
    return t.empty() ? std::string() : std::filesystem::path(t.back()).filename().string();
  };
  ASSERT_TRUE(LoadLevel(f, 1));
  EXPECT_EQ(last(), "Track2.ogg");
  // Level 2 has no files; the refused load goes to the menu and its music starts with it.
  EXPECT_FALSE(LoadLevel(f, 2));
  EXPECT_EQ(last(), "Menu.ogg");
  StartNewGame(f);
  EXPECT_EQ(last(), "Track1.ogg"); // the new game restarts the first track
}
