// Loads a buffer as the quick save "gdata/quick.vsv" and, when the load takes it, plays a few
// steps of the saved game with the joystick held. A refused load must leave the world and the
// form's game fields exactly as they were.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz/fuzz_folder.h"
#include "game/form.h"
#include "game/program.h"
#include "game/random.h"
#include "game/saves.h"
#include "game/world_lists.h"

namespace {

constexpr int kSteps = 6;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFuzzFolder folder;
  folder.Write("gdata/quick.vsv", data, size);

  auto form = std::make_unique<Tvform>();
  Tvform& f = *form;
  TWorld& w = *f.World;
  f.ExeDir = folder.Dir();
  RandSeed = 12345;
  // The game that runs when the load is asked for: a recognisable pattern, the front end.
  std::memset(&w, 0x5a, sizeof w);
  w.GameState = TGameState::FrontEnd;
  f.LoadedWorld = 2;
  f.GravityStep = 0.066f;
  const TInputState input{{}, size > 0 ? data[size / 2] : 0u};
  f.Services.PollInput = [&input] { return input; };

  auto before = std::make_unique<TWorld>(w);
  if (!LoadQuickSave(f)) {
    if (std::memcmp(before.get(), &w, sizeof w) != 0 || f.LoadedWorld != 2 ||
        f.GravityStep != 0.066f)
      std::abort();
    return 0;
  }
  for (int i = 0; i < kSteps; ++i) dtimerTimer(f, 25);
  return 0;
}
