#pragma once
// The main form: the whole game lives in its fields for the whole run.
// Drawing state (scene, models, water field) belongs to the presentation, which holds the form.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/scores_block.h"
#include "game/services.h"
#include "game/settings.h"
#include "game/unit_grid.h"
#include "game/world.h"

namespace TFrontEndState {
constexpr int32_t MainMenu = 5, ScoreScreen = 9, ScoreScreen2 = 10, HeroSelection = 11,
                  TopScores = 12, Difficulty = 13, LevelSelection = 14, FirstCreditsPage = 101,
                  LastCreditsPage = 114, Ending = 300, Ending2 = 301;
}

// The interface lines as the form's resource holds them.
constexpr int kInterfaceLineCount = 17;
extern const char* const kResourceLines[kInterfaceLineCount];

constexpr int kTextureSlotCount = 74; // slots 0..73

struct Tvform {
  Tvform();

  // The game in progress (on the heap: it is 798,432 bytes).
  std::unique_ptr<TWorld> World;

  // Program folder with a trailing slash; prefix of every data path.
  std::string ExeDir;

  // What the settings file restored, and the 17 interface text lines.
  TSettings Settings;
  std::vector<std::string> Langu;

  // Per-step gravity before the level's factor (0.066 in the dark phases of world 7).
  float GravityStep = 0.018f;

  // Frame timing.
  int32_t FrameCount = 0;
  int32_t LastLag = 0;
  int32_t StepTime = 0; // 0..250 ms
  int32_t Fps = 0;
  bool FrameTimerEnabled = false; // dtimer
  bool FPStimerEnabled = false;   // once-a-second timer

  // Music players' bookkeeping: the wav player is open (MusicGraph), an ogg/mp3 player exists
  // (MusicPlayer), that player's track has ended, wav tracks started since the wav player opened.
  uint8_t MusicGraph = 0;
  uint8_t MusicPlayer = 0;
  uint8_t MusicEnded = 0;
  int32_t WavPlays = 0;

  // High scores. ScoresRead: the table was read at start-up; ScoresFileBroken: the file exists
  // but can never be opened or could not be put aside, so nothing is written over it.
  // ScoreChanges: what the table gained that no write has stored yet (a write failed, the file
  // was locked too long or its open or read failed); the next write tries it again.
  TScores Scores{};
  int32_t ScorePlace = 0;
  uint8_t ScoresRead = 0;
  uint8_t ScoresFileBroken = 0;
  TScoreChanges ScoreChanges;

  // The quick save's path holds something that is no file to write over (a folder, a FIFO, a
  // link to nowhere), and the player was told.
  uint8_t QuickSaveOddNamed = 0;

  // Front end and menus.
  float MenuSlide = 0;
  uint8_t Paused = 0;
  uint8_t InGameMenu = 0;
  int32_t PlayerUnit = 1;
  int32_t ChosenLevel = 0;
  int32_t LoadedWorld = 0;
  uint8_t ContinueMode = 0;
  int32_t FrontEndState = 0; // TFrontEndState
  float FrontEndValue = 0;
  int32_t HeroShown = 0;
  int32_t HeroWanted = 0;
  uint8_t MouseLeft = 0;
  uint8_t MouseRight = 0;

  // Exit effects and camera shake.
  uint8_t CameraShake = 0;
  int32_t ScalesCycle = 0;
  int32_t TeleportCycle = 0;

  // Option flags copied from the settings at display start-up.
  uint8_t MotionBlurOn = 0;
  uint8_t BlurActive = 0;
  int32_t SmoothPasses = 0;
  uint8_t MusicOn = 0;
  uint8_t SoundOn = 0;

  // GL texture names (plain integers here; the presentation fills them).
  std::array<int32_t, kTextureSlotCount> Textures{};
  int32_t ReflectionTexture = 0;
  uint8_t BlurFlip = 0;

  // Seabed height map and overlay text colours.
  std::array<std::array<uint8_t, kBoardSize>, kBoardSize> Seabed{};
  std::array<uint8_t, 3> TextColorA{};
  std::array<uint8_t, 3> TextColorB{};
  TVec4d EditorCursor{};

  // The units by position while a unit pass runs.
  TUnitGrid UnitGrid;

  // Input as last polled, and the services the platform and the presentation fill in.
  TInputState Input;
  TServices Services;

  // An interface line by number; a number beyond the loaded lines reads as empty text.
  const std::string& Line(int n) const;
};
