#include "game/program.h"

#include <algorithm>
#include <cstdint>

#include "game/form.h"
#include "game/game_step.h"
#include "game/random.h"
#include "game/settings.h"
#include "platform/data_path.h"

void FormCreate(Tvform& f, const std::string& exeDir) {
  f.ExeDir = exeDir;
  Randomize();
  // Floating point: every exception stays masked (the default) and rounding is to nearest even.
  RestoreSettings(f, ResolveDataPath(f.ExeDir, "Vorlix.dat"));
  std::string langu = ResolveDataPath(f.ExeDir, "gdata\\langu.dat");
  if (!LoadInterfaceLines(f, langu) && f.Services.ShowMessage)
    f.Services.ShowMessage("Cannot open file " + langu);
}

int32_t dtimerTimer(Tvform& f, int32_t lagCount) {
  f.FrameCount += 1;
  // Summed wide: a lag near the int32 limit (weeks asleep) must not wrap the store negative.
  f.StepTime =
      static_cast<int32_t>(std::min<int64_t>(int64_t{f.StepTime} + lagCount, kMaxStoredMs));
  int32_t steps = 0;
  for (int i = 0; i < 25; ++i) {
    if (f.StepTime >= kStepMs) {
      f.StepTime -= kStepMs;
      UpdateStep(f);
      ++steps;
    }
  }
  f.LastLag = lagCount;
  if (f.Services.DrawFrame) f.Services.DrawFrame();
  return steps;
}

void UpdateStep(Tvform& f) {
  switch (f.World->GameState) {
  case 1:
    UpdateGameStep(f);
    break;
  case 2:
    if (f.Services.UpdateFrontEnd) f.Services.UpdateFrontEnd();
    break;
  case 3:
    if (f.Services.UpdateEditorCamera) f.Services.UpdateEditorCamera();
    break;
  default:
    break;
  }
}
