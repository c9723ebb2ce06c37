/*
 * Plays game after game in a headless host until a fault or the end of the time. Each tick may
 * change the held input, end the level, write a quick save or load the last one back, then runs
 * the host with a random lag. The world is checked both after the tick and, through the wrapped
 * input poll, at each playing step inside it. The choices here come from one seeded generator, so
 * an added or reordered draw changes the rest of a seed's run.
 */
#include "tools/soak/soak_run.h"

#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "game/fade.h"
#include "game/levels.h"
#include "game/record_ranges.h"
#include "game/saves.h"
#include "game/short_string.h"
#include "platform/byte_file.h"
#include "platform/data_path.h"
#include "support/host.h"
#include "tools/soak/soak_common.h"

namespace {

// The keys the hero control reads: Shift, Ctrl, Space, the arrows and the numpad.
constexpr int kKeys[] = {16, 17, 32, 37, 38, 39, 40, 97, 98, 99, 100, 102, 103, 104, 105};

std::vector<uint8_t> WorldBytes(const TWorld& w) {
  const auto* p = reinterpret_cast<const uint8_t*>(&w);
  return std::vector<uint8_t>(p, p + sizeof(TWorld));
}

class TSoak {
public:
  TSoak(const TSoakOptions& options, std::ostream& log)
      : options_(options), log_(log), host_(options.Seed), random_(options.Seed) {
    namespace fs = std::filesystem;
    // Must come first: the copy below creates each folder itself but not its missing parents.
    fs::create_directories(host_.Dir() / "gdata");
    for (const char* folder : {"levels", "music"})
      fs::copy(fs::path(options.Gdata) / folder, host_.Dir() / "gdata" / folder,
               fs::copy_options::recursive);
    Tvform& f = host_.Form();
    f.MusicOn = 1;
    f.Scores.BestLevel = 14;
    // Taken by value before the member is replaced, so the wrapper calls the old poll and not
    // itself.
    auto poll = f.Services.PollInput;
    // The hero control polls once at the start of every playing step.
    f.Services.PollInput = [this, poll] {
      ++report_.Steps;
      Check("step");
      return poll();
    };
  }

  TSoakReport Run() {
    TSoakClock clock(options_.Minutes);
    StartGame();
    while (report_.Faults == 0) {
      Tick();
      // The clock is read only every 1024 ticks, so even a tiny time limit plays that many unless
      // a fault ends the run.
      if (report_.Ticks % 1024 != 0) continue;
      host_.ClearRecordings(); // also on a level that lasts
      if (const long minute = clock.DueMinute()) Progress(minute);
      if (clock.Over()) break;
    }
    return report_;
  }

private:
  void Progress(long minute) {
    log_ << "minute " << minute << ": " << report_.Steps << " steps, " << report_.Levels
         << " levels, " << report_.Saves << " saves, resident " << ResidentMiB() << " MiB, heap "
         << HeapMiB() << " MiB" << std::endl;
  }

  // Only logs and counts: the tick under way carries on, and Run stops before the next one.
  void Fault(const std::string& what) {
    const TWorld& w = host_.World();
    log_ << "fault: " << what << " (seed " << options_.Seed << ", step " << report_.Steps
         << ", level " << w.Level << ", hero " << w.Hero << ", difficulty " << w.Difficulty << ")"
         << std::endl;
    ++report_.Faults;
  }

  // Silent after the first fault, so the steps left in a long tick don't report it again.
  void Check(const char* when) {
    if (report_.Faults != 0) return;
    const TWorld& w = host_.World();
    if (w.GameState == TGameState::Game) {
      const std::string field = OutOfRangeField(w);
      if (!field.empty()) Fault(std::string(when) + ": " + field + " out of range");
    }
    if (!host_.Messages.empty())
      Fault(std::string(when) + ": message \"" + host_.Messages[0] + "\"");
  }

  // A fresh game on the next level in turn, with a random hero and difficulty.
  void StartGame() {
    Tvform& f = host_.Form();
    TWorld& w = host_.World();
    w.Hero = random_.Between(1, 7);
    w.Difficulty = random_.Between(0, 2);
    ToShortString(w.PlayerName, "Soak");
    // Uses the count before it is raised: games 0 to 13 give levels 1 to 14, and game 14 gives
    // level 1 again.
    f.ChosenLevel = static_cast<int32_t>(report_.Games % 14) + 1;
    ++report_.Games;
    StartChosenLevel(f);
    if (w.GameState != TGameState::Game)
      Fault("level " + std::to_string(f.ChosenLevel) + " did not start");
  }

  void HoldRandomKeys() {
    // Every key is drawn anew, so about a quarter are down, and they stay so until the next draw,
    // on average 20 ticks later.
    for (int vk : kKeys) host_.SetKey(vk, random_.Chance(4));
    host_.SetJoystick(random_.Chance(10) ? static_cast<uint32_t>(random_.Between(0, 0x7F)) : 0);
  }

  // What the teleport does once the body is cashed: a fade-out that leads to the next level.
  void ExitLevel() {
    TWorld& w = host_.World();
    // A negative speed means a fade-out is already running; don't start it over.
    if (w.FadeSpeed < 0 || w.GameOver) return;
    StartFade(host_.Form(), {0, 0, 0, 0.02f}, -0.02f);
    w.LevelFinished = 1;
  }

  // Writes the quick save and checks the file against the world; a later load must give the
  // saved world back byte for byte.
  void Save() {
    if (!SaveQuickSave(host_.Form())) return Fault("quick save failed");
    ++report_.Saves;
    // Taken after the save, so a change that saving itself makes to the world is no mismatch.
    saved_ = WorldBytes(host_.World());
    std::vector<uint8_t> file;
    const std::string path = ResolveDataPath(host_.Form().ExeDir, kQuickSaveFile);
    if (!ReadWholeFile(path, file) || file != saved_) Fault("quick save differs from the world");
  }

  void Load() {
    if (!LoadQuickSave(host_.Form())) return Fault("own quick save refused");
    ++report_.Loads;
    if (WorldBytes(host_.World()) != saved_) Fault("loaded world differs from the save");
    // An empty copy tells Tick there is nothing to load, so each save is loaded at most once.
    saved_.clear();
  }

  void Tick() {
    TWorld& w = host_.World();
    if (w.GameState != TGameState::Game) StartGame();
    if (w.Level != level_) {
      level_ = w.Level;
      ++report_.Levels;
      host_.ClearRecordings();
    }
    if (random_.Chance(20)) HoldRandomKeys();
    // Asked again because StartGame may have failed to reach a game.
    if (w.GameState == TGameState::Game) {
      if (random_.Chance(4000)) ExitLevel();
      if (random_.Chance(1500)) Save();
    }
    // The save may stem from an earlier game, so a load can also change the level; the next tick
    // then counts it.
    if (!saved_.empty() && random_.Chance(400)) Load();
    host_.Tick(RandomLag(random_));
    ++report_.Ticks;
    Check("tick");
  }

  TSoakOptions options_;
  std::ostream& log_;
  THeadlessHost host_;
  TSoakRandom random_;
  TSoakReport report_;
  int32_t level_ = 0;
  std::vector<uint8_t> saved_;
};

} // namespace

TSoakReport RunSoak(const TSoakOptions& options, std::ostream& log) {
  TSoak soak(options, log);
  return soak.Run();
}
