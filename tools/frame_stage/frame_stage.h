#pragma once
// The game started on a sample level for frame benchmarks and picture checks: the real start-up
// over the generated data in a window of a given size, the level begun as the menus begin it,
// and a fixed number of 25 ms ticks with a seeded random generator and no input.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/form.h"
#include "platform/sdl/game_window.h"
#include "presentation/view.h"

struct TFrameStage {
  TFrameStage() = default;
  TFrameStage(const TFrameStage&) = delete;
  TFrameStage& operator=(const TFrameStage&) = delete;
  ~TFrameStage();

  Tvform Form;
  TInputState Input;              // what the hero control reads while the stage plays
  int PointerX = 0, PointerY = 0; // the mouse pointer in window pixels
  TGameWindow Window;
  std::unique_ptr<TView> View;
  bool AudioStarted = false;
};

// The build folder that holds gdata/ and Vorlix.dat: the parent of this program's folder.
std::string BuildRootOfThisProgram();

// The first sample level with (or without) water; 0 when there is none.
int32_t FirstSampleLevel(const std::string& exeDir, bool water);

// Window, start-up and every shared asset; sound and music off, unless sound is asked for: then
// the settings' sound and music options stand and the audio device opens as the program opens
// it (silent when there is none). False with a message when no window could be opened.
bool OpenFrameStage(TFrameStage& s, const std::string& exeDir, int width, int height, bool hidden,
                    std::string& error, bool sound = false);
// As OpenFrameStage, with a window of one size showing a 4:3 picture no larger than another,
// drawn in a buffer of its own.
bool OpenFramePictureStage(TFrameStage& s, const std::string& exeDir, TScreenSize window,
                           TScreenSize picture, std::string& error);
// As OpenFrameStage, in the window the program opens: full screen on the display, with the 4:3
// picture that fits the settings' display size and the screen (settings: instead of the settings
// file's size).
bool OpenFullScreenStage(TFrameStage& s, const std::string& exeDir, std::string& error,
                         TScreenSize settings = {});

// Begins level n of a new game and plays the given number of ticks (each draws its frame), with
// the virtual key heldKey (0: none) held down for the first heldTicks of them. False when the
// level could not be loaded.
bool PlayStageLevel(TFrameStage& s, int32_t level, int ticks, int heldKey = 0, int heldTicks = 0);

// The two scenes of the frame checks, played for the given number of ticks: level 1 at its
// start, or the first water level with the creature walked north along the path onto the bridge
// that leaves its start island, so that water fills part of the frame. The level played; 0 when
// it could not start.
int32_t PlayStageScene(TFrameStage& s, bool water, int ticks);

// One frame of the current state with the given post effects, without stepping the game.
struct TPostEffects {
  bool Smoothing = false;
  bool MotionBlur = false;
};
void DrawStageFrame(TFrameStage& s, TPostEffects effects);

// The picture's RGB pixels, top row first.
std::vector<uint8_t> ReadStagePixels(const TFrameStage& s);
// The window's RGB pixels, top row first, with the picture drawn since the last swap shown in it
// as the swap shows it; its size in width and height.
std::vector<uint8_t> ReadStageWindowPixels(const TFrameStage& s, int& width, int& height);
