#include "game/world_assets.h"
#include "game/form.h"

void LoadWorld(Tvform& f, int32_t n) {
  if (f.Services.LoadWorldAssets) f.Services.LoadWorldAssets(n);
  f.LoadedWorld = n;
}
