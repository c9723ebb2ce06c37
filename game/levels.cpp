#include "game/levels.h"

#include <algorithm>

#include "game/board.h"
#include "game/damage.h"
#include "game/effects.h"
#include "game/fade.h"
#include "game/form.h"
#include "game/record_ranges.h"
#include "game/scores.h"
#include "game/sound.h"
#include "game/world_assets.h"
#include "game/world_lists.h"
#include "platform/byte_file.h"

namespace {

constexpr float kStartGravityStep = 0.018f;

// What a file stands for in a sentence about it; empty when it was read.
std::string StateFault(TFileState state) {
  switch (state) {
  case TFileState::Missing:
    return "is missing";
  case TFileState::NotAFile:
    return "is not a file";
  case TFileState::Unreadable:
    return "cannot be read";
  default:
    return {};
  }
}

struct TLevelFiles {
  std::vector<uint8_t> Units, Bonuses, Board;
};

// Reads level n's three files; the first fault found, named with its file, or empty when they
// make a level. A missing bonus file is no fault: the level has no bonuses then.
std::string ReadLevelFiles(const Tvform& f, int32_t n, TLevelFiles& files) {
  const std::string units = LevelFilePath(f, n, ".vun");
  std::string fault = StateFault(ReadFileAt(units, files.Units));
  if (fault.empty()) fault = UnitFileFault(files.Units);
  if (!fault.empty()) return "\"" + units + "\" " + fault;

  const std::string bonuses = LevelFilePath(f, n, ".vbn");
  const TFileState bonusState = ReadFileAt(bonuses, files.Bonuses);
  if (bonusState != TFileState::Missing && bonusState != TFileState::File)
    return "\"" + bonuses + "\" " + StateFault(bonusState);

  const std::string board = LevelFilePath(f, n, ".vlv");
  fault = StateFault(ReadFileAt(board, files.Board));
  if (fault.empty()) fault = BoardFileFault(files.Board);
  if (!fault.empty()) return "\"" + board + "\" " + fault;
  return {};
}

void PlayTrack(Tvform& f, const std::string& base) {
  if (f.MusicOn) PlayMusic(f, base);
}

void BackToMainMenu(Tvform& f) {
  PlayTrack(f, "gdata\\music\\Menu.");
  f.FrontEndState = TFrontEndState::MainMenu;
  f.World->GameState = TGameState::FrontEnd;
}

float EasedFriction(float friction, int32_t difficulty) {
  if (friction <= 0.9f) return friction;
  switch (difficulty) {
  case 0:
    return 0.91f;
  case 1:
    return 0.93f;
  default:
    return friction;
  }
}

// Score, lives and checkpoint of a fresh game on the level just loaded.
void BeginGame(Tvform& f) {
  TWorld& w = *f.World;
  w.Score = 0;
  w.Bodies[kPlayerUnit].Lives = StartLives(w.Difficulty);
  w.RespawnX = w.Params().StartX;
  w.RespawnZ = w.Params().StartZ;
  RespawnHero(f);
}

} // namespace

bool TryLoadLevel(Tvform& f, int32_t n) {
  TWorld& w = *f.World;
  if (LevelTableEntry(n) == 0) n += 1;
  if (LevelTableEntry(n) == 0) return false;
  TLevelFiles files;
  const std::string fault = ReadLevelFiles(f, n, files);
  if (!fault.empty()) {
    if (f.Services.ShowMessage)
      f.Services.ShowMessage("Cannot start level " + std::to_string(n) + ": " + fault + ".");
    return false;
  }

  TUnitBody& body = w.Bodies[kPlayerUnit];
  int32_t lives = body.Lives; // the unit file overwrites the bodies
  ReadUnitFile(w, files.Units);
  w.Level = n;
  RaiseBestLevel(f, n);
  // A missing bonus file gives no bonuses: those the previous level left would stand on the
  // cells of another board.
  ReadBonusFile(w, files.Bonuses);
  ReadLevelBlock(w, files.Board);
  ClearEffects(w.Effects);
  ClearEffects(w.Flares);

  TLevelParams& p = w.Params();
  if (f.LoadedWorld != p.WorldNumber) LoadWorld(f, p.WorldNumber);
  FindBallSpawners(w);
  RespawnBonuses(w);
  RespawnUnits(w);
  w.RespawnX = p.StartX;
  w.RespawnZ = p.StartZ;
  w.TeleportCounter = 0;
  w.LevelFinished = 0;
  w.ExitReached = 0;
  w.SharkAlarm = 0;
  w.World6 = p.WorldNumber == 6 ? 1 : 0;

  body.Lives = SaturatingAdd(lives, 1); // the respawn takes it again: a level change costs no life
  RespawnHero(f);
  TUnit& player = w.Units[kPlayerUnit];
  player.Pos = {p.StartX + 0.5f, 0, p.StartZ + 0.5f};
  player.Pos.y = BoardHeightAt(w, player.Pos);
  StartFade(f, {0, 0, 0, 1}, 0.05f);
  w.SkyColor = p.DayColor;
  w.Floor = p.HasWater == 1 ? 0 : -200;
  p.Friction = EasedFriction(p.Friction, w.Difficulty);
  f.GravityStep = kStartGravityStep; // the world-7 storm may have left it heavy
  PlayTrack(f, WorldTrackBase(p.WorldNumber));
  return true;
}

bool LoadLevel(Tvform& f, int32_t n) {
  if (TryLoadLevel(f, n)) return true;
  BackToMainMenu(f);
  return false;
}

void StartNewGame(Tvform& f) {
  if (f.Services.DrawLoadingScreen) f.Services.DrawLoadingScreen();
  if (!LoadLevel(f, 1)) return;
  BeginGame(f);
  f.Paused = 0;
  f.InGameMenu = 0;
  f.FrontEndValue = 0;
  f.World->GameState = TGameState::Game;
  PlayTrack(f, WorldTrackBase(1));
}

void StartChosenLevel(Tvform& f) {
  if (f.Scores.BestLevel <= 0) return;
  if (f.Services.DrawLoadingScreen) f.Services.DrawLoadingScreen();
  if (!LoadLevel(f, f.ChosenLevel)) return;
  BeginGame(f);
  f.Paused = 0;
  f.FrontEndValue = 0;
  f.World->GameState = TGameState::Game;
  PlayTrack(f, WorldTrackBase(f.World->Params().WorldNumber));
}
