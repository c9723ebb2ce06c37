#pragma once
// The program spine: form creation, the frame tick and the game-state dispatch.

#include <cstdint>
#include <string>

struct Tvform;

constexpr int32_t kStepMs = 25;
constexpr int32_t kMaxStoredMs = 250;

// Everything that does not need the display: folder, random seed, settings, interface lines.
void FormCreate(Tvform& f, const std::string& exeDir);
// One frame tick: the fixed steps the elapsed time allows, then one frame. Returns the number of
// steps it ran.
int32_t dtimerTimer(Tvform& f, int32_t lagCount);
// One 25 ms step, dispatched by the world's GameState.
void UpdateStep(Tvform& f);
