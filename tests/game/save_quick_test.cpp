/*
 * Tests the quick save from both ends: what SaveQuickSave puts in the file, and what LoadQuickSave
 * accepts and changes in a running game. FillPlayableWorld builds a valid record, which reaches
 * gdata/quick.vsv either through SaveQuickSave or, when a test needs a spoiled or foreign image,
 * straight through WriteSave. Loading is then judged by comparing the raw bytes of the world and
 * by what the fixture and its host recorded: worlds loaded, music tracks started, messages shown.
 * The parameterized suites feed in refused images and odd things standing at the save's path, and
 * in each case the running game or the path must stay as it was.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "game/form.h"
#include "game/saves.h"
#include "game/world_lists.h"
#include "platform/byte_file.h"
#include "support/failing_writes.h"
#include "support/host.h"
#include "support/named_case.h"

namespace {

// Copies the whole record, padding included, so comparing two results is stricter than comparing
// fields: a single changed byte anywhere shows up.
std::vector<uint8_t> Bytes(const TWorld& w) {
  const auto* p = reinterpret_cast<const uint8_t*>(&w);
  return std::vector<uint8_t>(p, p + sizeof(TWorld));
}

// A game in progress: every byte set from a pattern (below 0x40, so that every float is finite
// and every integer positive), then the checked fields made valid.
void FillPlayableWorld(TWorld& w, uint32_t seed) {
  // The fill, the save and the comparisons all treat TWorld as raw bytes, so it must stay plain
  // data. An owning member such as a std::string would be overwritten with pattern bytes here.
  auto* p = reinterpret_cast<uint8_t*>(&w);
  for (size_t i = 0; i < sizeof(TWorld); ++i) {
    seed = seed * 1103515245u + 12345u;
    // Taking the top 6 bits of the 32-bit state gives 0 to 63. The largest float this can form is
    // 0x3F3F3F3F, about 0.747, so no exponent is all ones and no sign bit is set.
    p[i] = static_cast<uint8_t>(seed >> 26);
  }
  w.GameState = TGameState::Game;
  w.Level = 5;
  // Difficulty 2 and Hero 7 sit at the upper edge: the refused cases further down use 3 and 8.
  w.Difficulty = 2;
  w.Hero = 7;
  w.Params().WorldNumber = 3;
  w.UnitCount = 3;
  for (int i = 1; i <= 3; ++i) {
    // Slots are filled from index 1, giving kinds 1, 9 and 10. Slot 0 keeps its pattern bytes.
    w.Units[i].Kind = i == 1 ? 1 : 7 + i;
    w.Units[i].TongueMax = i == 1 ? 31 : 0;
  }
  w.BallCount = 2;
  w.Balls[1].Kind = 1;
  w.Balls[2].Kind = 7;
  w.BonusCount = 4;
  // Must not exceed BallCount, which is 2 here; the EatenBall case sets 3 and is refused.
  w.Units[kPlayerUnit].EatenBall = 2;
  // 25 is accepted and 26 is refused by the SegmentCount case, so this record tests the edge from
  // the valid side.
  w.Bodies[kPlayerUnit].SegmentCount = 25;
  w.Effects.Count = 3;
  for (int i = 1; i <= 3; ++i) w.Effects.Items[i].Kind = 4 + i;
  w.Effects.Items[1].Extra = 2; // the snow flake's picture
  w.Flares.Count = 1;
  w.Flares.Items[1].Kind = 1;
  // Life still holds its positive pattern value, so half of it puts every listed entry between
  // birth and end. This has to come after both counts are set, since they bound the loop.
  for (TEffectList* list : {&w.Effects, &w.Flares})
    for (int i = 1; i <= list->Count; ++i) list->Items[i].Age = list->Items[i].Life / 2;
  for (int i = 0; i < kUnitSlots; ++i) {
    w.Charge[i] = i % 203;
    w.PowerTime[i] = i % 26;
    w.AbilityTime[i] = i % 31;
    w.FreezeDelay[i] = i % 89;
  }
  w.BallFreezeTime = 124;
  w.FinaleCountdown = 200;
  w.TeleportCounter = 40;
  w.ScalesNeedle = 37;
  w.Floor = -200;
  w.Params().StartX = 127;
  w.Params().StartZ = 0;
  // The seed has its final value by now, so every spawner gets the same cell, with a first
  // coordinate from 0 to 127 that depends on the caller's seed.
  for (TCell& cell : w.BallSpawners) cell = {static_cast<int32_t>(seed % 128), 127};
  for (auto& column : w.LevelBlock.Board)
    for (TBoardCell& c : column) {
      // The mask and the remainder keep the pattern's variety but bring it into range: pieces 0 to
      // 26 and decor 0 to 9. A piece of 27 or a decor of -1 is refused.
      c.Piece = static_cast<int32_t>(c.Piece & 0xFFFF) % 27;
      c.Decor = static_cast<int32_t>(c.Decor & 0xFFFF) % 10;
    }
}

class QuickSaveTest : public ::testing::Test {
protected:
  QuickSaveTest() {
    // Records the world number instead of loading anything, so tests can tell whether, and how
    // often, a load asked for a world's assets.
    f().Services.LoadWorldAssets = [this](int32_t n) { worldsLoaded.push_back(n); };
    // Tests that place a link, a FIFO or a folder at the save's path need the parent folder to
    // exist already.
    std::filesystem::create_directories(host.Dir() / "gdata");
  }
  Tvform& f() { return host.Form(); }
  std::string SavePath() const { return (host.Dir() / "gdata/quick.vsv").string(); }
  void WriteSave(const std::vector<uint8_t>& bytes) { host.WriteFile("gdata/quick.vsv", bytes); }

  THeadlessHost host;
  std::vector<int32_t> worldsLoaded;
};

} // namespace

TEST_F(QuickSaveTest, RoundTripIsByteForByte) {
  FillPlayableWorld(*f().World, 7);
  std::vector<uint8_t> saved = Bytes(*f().World);
  ASSERT_TRUE(SaveQuickSave(f()));
  std::vector<uint8_t> file;
  ASSERT_TRUE(ReadWholeFile(SavePath(), file));
  // Pins the record size as a plain number. Adding or resizing a field of TWorld fails here even
  // though the round trip itself would still match.
  EXPECT_EQ(file.size(), 798432u);
  EXPECT_TRUE(file == saved);

  // Play on, keeping this run's effect textures, then load twice: the saved game both times.
  TWorld& w = *f().World;
  w.Score += 1000;
  w.Level = 6;
  w.Effects.Count = 0;
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(LoadQuickSave(f()));
    // A load keeps the running game's textures, so full equality holds only because nothing
    // touched them after the bytes were taken. The second pass shows that loading leaves the file
    // reusable.
    EXPECT_TRUE(Bytes(w) == saved);
  }
}

TEST_F(QuickSaveTest, LoadMakesTheSavedGamePlayableInThisRun) {
  // The record is nearly 800 KB, so it is kept on the heap rather than the stack.
  auto image = std::make_unique<TWorld>();
  FillPlayableWorld(*image, 11);
  // The image's texture numbers differ from the run's 100 + k set below, so the checks can tell
  // which side survived the load.
  for (int k = 0; k < kEffectTextureCount; ++k) image->Effects.Textures[k] = 9000 + k;
  image->Flares.Textures[1] = 9999;
  const auto* p = reinterpret_cast<const uint8_t*>(image.get());
  WriteSave(std::vector<uint8_t>(p, p + sizeof(TWorld)));
  host.WriteFile("gdata/music/Track3.ogg", {1});

  TWorld& w = *f().World;
  for (int k = 0; k < kEffectTextureCount; ++k) w.Effects.Textures[k] = 100 + k;
  w.Flares.Textures[1] = 77;
  w.Flares.Textures[2] = 78;
  // Differs from the saved WorldNumber 3, which makes the load ask for world 3's assets. The
  // gravity step likewise starts at a value the load has to replace.
  f().LoadedWorld = 5;
  f().GravityStep = 0.066f;
  f().MusicOn = 1;
  ASSERT_TRUE(LoadQuickSave(f()));

  EXPECT_EQ(worldsLoaded, (std::vector<int32_t>{3}));
  EXPECT_EQ(f().LoadedWorld, 3);
  EXPECT_EQ(f().GravityStep, 0.018f);
  for (int k = 0; k < kEffectTextureCount; ++k) EXPECT_EQ(w.Effects.Textures[k], 100 + k);
  EXPECT_EQ(w.Flares.Textures[1], 77);
  EXPECT_EQ(w.Flares.Textures[2], 78);
  EXPECT_EQ(w.Score, image->Score);
  // Comes from the same list whose textures were kept: the entries are the save's, the textures
  // are this run's.
  EXPECT_EQ(w.Effects.Items[2].Pos.x, image->Effects.Items[2].Pos.x);
  ASSERT_EQ(host.Audio.StreamTracks.size(), 1u);
  EXPECT_EQ(host.Audio.StreamTracks[0], (host.Dir() / "gdata/music/Track3.ogg").string());

  // The same world already loaded: its pieces are not read again.
  ASSERT_TRUE(LoadQuickSave(f()));
  EXPECT_EQ(worldsLoaded.size(), 1u);
}

using named_case::PrintTo;

struct RefusedCase {
  const char* what;
  // Either alters the valid image or fills the byte vector itself. A vector left empty means the
  // altered image is to be written.
  std::function<void(std::vector<uint8_t>&, TWorld&)> spoil;
};

class RefusedSaveTest : public QuickSaveTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedSaveTest, LeavesTheRunningGameUntouched) {
  auto image = std::make_unique<TWorld>();
  FillPlayableWorld(*image, 3);
  // Proves the image is valid before it is spoiled, so a refusal can only come from the one change
  // made by the case.
  ASSERT_TRUE(IsPlayableWorld(*image));
  std::vector<uint8_t> bytes;
  GetParam().spoil(bytes, *image);
  if (bytes.empty()) {
    const auto* p = reinterpret_cast<const uint8_t*>(image.get());
    bytes.assign(p, p + sizeof(TWorld));
  }
  WriteSave(bytes);

  // Another seed than the image's, so a load that copied even part of the record would change
  // these bytes.
  FillPlayableWorld(*f().World, 99);
  std::vector<uint8_t> before = Bytes(*f().World);
  // World 6 is loaded while the image names world 3, music is on and its track exists. A load that
  // acted before it had finished checking would therefore leave a trace in one of the checks
  // below.
  f().LoadedWorld = 6;
  f().GravityStep = 0.066f;
  f().MusicOn = 1;
  host.WriteFile("gdata/music/Track3.ogg", {1});

  EXPECT_FALSE(LoadQuickSave(f()));
  EXPECT_TRUE(Bytes(*f().World) == before);
  EXPECT_TRUE(worldsLoaded.empty());
  EXPECT_EQ(f().GravityStep, 0.066f);
  EXPECT_TRUE(host.Audio.StreamTracks.empty());
}

namespace {

// Spoils one field of a valid image.
RefusedCase Field(const char* what, std::function<void(TWorld&)> spoil) {
  return {what, [spoil](std::vector<uint8_t>&, TWorld& w) { spoil(w); }};
}

// Leaves every field valid and changes only the file's length, so the size check alone must refuse
// it. With 798432 bytes, -1 gives 798431, 1 adds a zero byte, and -399216 leaves exactly half.
RefusedCase Length(const char* what, long delta) {
  return {what, [delta](std::vector<uint8_t>& bytes, TWorld& w) {
            const auto* p = reinterpret_cast<const uint8_t*>(&w);
            bytes.assign(p, p + sizeof(TWorld));
            bytes.resize(bytes.size() + delta, 0);
          }};
}

} // namespace

// The unit, ball, effect and flare kinds are spoiled in the last live entry, such as unit 3 of 3
// or ball 2 of 2, so a check that stopped one short would let them through. The first string of
// each case becomes part of the test's name and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Images, RefusedSaveTest,
    ::testing::Values(Length("Short", -1), Length("Long", 1), Length("Half", -399216),
                      Field("StateZero", [](TWorld& w) { w.GameState = 0; }),
                      Field("StateFrontEnd", [](TWorld& w) { w.GameState = 2; }),
                      Field("StateEditor", [](TWorld& w) { w.GameState = 3; }),
                      Field("HeroZero", [](TWorld& w) { w.Hero = 0; }),
                      Field("HeroEight", [](TWorld& w) { w.Hero = 8; }),
                      Field("Difficulty", [](TWorld& w) { w.Difficulty = 3; }),
                      Field("LevelZero", [](TWorld& w) { w.Level = 0; }),
                      Field("LevelFifteen", [](TWorld& w) { w.Level = 15; }),
                      Field("WorldEight", [](TWorld& w) { w.Params().WorldNumber = 8; }),
                      Field("UnitCount", [](TWorld& w) { w.UnitCount = 128; }),
                      Field("UnitCountNegative", [](TWorld& w) { w.UnitCount = -1; }),
                      Field("BallCount", [](TWorld& w) { w.BallCount = 26; }),
                      Field("BonusCount", [](TWorld& w) { w.BonusCount = 128; }),
                      Field("EffectCount", [](TWorld& w) { w.Effects.Count = 2501; }),
                      Field("FlareCount", [](TWorld& w) { w.Flares.Count = -1; }),
                      Field("EatenBall", [](TWorld& w) { w.Units[kPlayerUnit].EatenBall = 3; }),
                      Field("SegmentCount",
                            [](TWorld& w) { w.Bodies[kPlayerUnit].SegmentCount = 26; }),
                      Field("UnitKind", [](TWorld& w) { w.Units[3].Kind = 17; }),
                      Field("BallKind", [](TWorld& w) { w.Balls[2].Kind = 0; }),
                      Field("EffectKind", [](TWorld& w) { w.Effects.Items[3].Kind = 16; }),
                      Field("FlareKind", [](TWorld& w) { w.Flares.Items[1].Kind = -1; }),
                      Field("BoardPiece", [](TWorld& w) { w.Cell(40, 90).Piece = 27; }),
                      Field("BoardDecor", [](TWorld& w) { w.Cell(127, 0).Decor = -1; }),
                      Field("TeleportCounter", [](TWorld& w) { w.TeleportCounter = INT32_MAX; }),
                      Field("EffectAge", [](TWorld& w) { w.Effects.Items[3].Age = INT32_MAX; }),
                      Field("FinaleCountdown", [](TWorld& w) { w.FinaleCountdown = INT32_MIN; }),
                      Field("GravityNaN", [](TWorld& w) { w.Params().Gravity = NAN; }),
                      Field("HeroVelocityInf", [](TWorld& w) { w.Units[1].Vel.x = INFINITY; })),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.what; });

TEST_F(QuickSaveTest, NoSaveFileChangesNothing) {
  FillPlayableWorld(*f().World, 5);
  std::vector<uint8_t> before = Bytes(*f().World);
  EXPECT_FALSE(LoadQuickSave(f()));
  EXPECT_TRUE(Bytes(*f().World) == before);
}

TEST_F(QuickSaveTest, AFailedSaveKeepsThePreviousOneAndIsReported) {
  FillPlayableWorld(*f().World, 1);
  ASSERT_TRUE(SaveQuickSave(f()));
  std::vector<uint8_t> first = Bytes(*f().World);

  // The disk is full: the write stops before the rename.
  f().World->Score += 5;
  {
    // Writes fail while this object lives; the block ends it before the file is read back.
    TFailingWrites full;
    EXPECT_FALSE(SaveQuickSave(f()));
  }
  EXPECT_EQ(host.Messages.size(), 1u);
  std::vector<uint8_t> file;
  ASSERT_TRUE(ReadWholeFile(SavePath(), file));
  // The score was raised after these bytes were taken, so neither the new record nor a partly
  // written one could match.
  EXPECT_TRUE(file == first);
}

// A saved game that is a symbolic link stays one: the file it leads to is written.
TEST_F(QuickSaveTest, ALinkedSaveStaysLinked) {
  host.WriteFile("shared/quick.vsv", {1});
  const std::filesystem::path shared = host.Dir() / "shared" / "quick.vsv";
  std::filesystem::create_symlink(shared, SavePath());
  FillPlayableWorld(*f().World, 3);
  ASSERT_TRUE(SaveQuickSave(f()));
  EXPECT_TRUE(std::filesystem::is_symlink(SavePath()));
  std::vector<uint8_t> file;
  // Read by the target's own path, not through the link: a rename onto the link would replace the
  // link and leave this file with its single byte.
  ASSERT_TRUE(ReadWholeFile(shared.string(), file));
  EXPECT_TRUE(file == Bytes(*f().World));
}

// A file far larger than a world record (2 GiB, sparse) is refused by its size without being
// read whole: the memory the read takes stays far below the file.
TEST_F(QuickSaveTest, AFileFarLargerThanARecordIsRefusedWithoutReadingItAll) {
  WriteSave({});
  // Extending the empty file sets its length without writing data. The 64-bit operand matters, as
  // 2 << 30 does not fit a 32-bit int.
  std::filesystem::resize_file(SavePath(), uint64_t{2} << 30);
  // ru_maxrss is a peak that does not fall during a process's life, so the read is measured in a
  // process of its own.
  const pid_t child = fork();
  if (child == 0) {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    auto world = std::make_unique<TWorld>();
    const bool read = ReadWorldRecord(*world, SavePath());
    getrusage(RUSAGE_SELF, &after);
    // Linux reports ru_maxrss in kilobytes, hence the division. Reading the file whole would show
    // about 2048, far over the limit of 64.
    const long grownMb = (after.ru_maxrss - before.ru_maxrss) / 1024;
    std::fprintf(stderr, "the read took %ld MB\n", grownMb);
    // Leaves without running destructors or exit handlers, so the child does not clean up the
    // fixture it shares with the parent. An accepted file gives 1 whatever the memory; a refused
    // one that took 70 MB gives 2.
    _exit(read ? 1 : grownMb > 64 ? 2 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code means something only after a normal exit; a child killed by a signal fails here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: read as a save, 2: read whole";
}

namespace {

using named_case::PrintTo;

// What can stand at the save's path but is no file to write over.
struct OddSaveCase {
  const char* what;
  void (*make)(const std::filesystem::path& save);
};

class OddQuickSave : public QuickSaveTest, public ::testing::WithParamInterface<OddSaveCase> {};

} // namespace

// Is named once and never written over: the saves fail, and the game goes on.
TEST_P(OddQuickSave, IsNamedOnceAndNeverWrittenOver) {
  GetParam().make(SavePath());
  // Looks at the link itself. Following it would find nothing for the dangling link and an error
  // for the one that leads to itself.
  const auto before = std::filesystem::symlink_status(SavePath()).type();
  FillPlayableWorld(*f().World, 4);
  // A plain open of a FIFO for writing waits for a reader, so for that case these calls also show
  // that the save does not hang.
  EXPECT_FALSE(SaveQuickSave(f()));
  EXPECT_FALSE(SaveQuickSave(f()));
  EXPECT_EQ(host.Messages, std::vector<std::string>{
                               "The quick save \"" + SavePath() +
                               "\" cannot be opened; it is kept as it is and nothing is written "
                               "over it."});
  EXPECT_EQ(std::filesystem::symlink_status(SavePath()).type(), before);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(host.Dir() / "gdata"))
    names.push_back(e.path().filename().string());
  // The listing also catches a temporary file left behind by either failed save.
  EXPECT_EQ(names, std::vector<std::string>{"quick.vsv"});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OddQuickSave,
    ::testing::Values(
        OddSaveCase{
            "LinkToNothing",
            [](const std::filesystem::path& p) { std::filesystem::create_symlink("nowhere", p); }},
        OddSaveCase{"LinkToItself",
                    [](const std::filesystem::path& p) {
                      // A relative target is resolved in the link's own folder, so quick.vsv leads
                      // back to quick.vsv without end.
                      std::filesystem::create_symlink(p.filename(), p);
                    }},
        OddSaveCase{"Fifo", [](const std::filesystem::path& p) { mkfifo(p.c_str(), 0644); }},
        OddSaveCase{"Folder",
                    [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }}),
    [](const auto& info) { return std::string(info.param.what); });
