// Starts a new game on a level whose three files come from the buffer (see level_input.h), then
// plays a few steps with the joystick held. A level that does not load must leave the world as it
// was, apart from the return to the main menu.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz/fuzz_folder.h"
#include "fuzz/level_input.h"
#include "game/form.h"
#include "game/levels.h"
#include "game/program.h"
#include "game/random.h"

namespace {

constexpr int kSteps = 6;

void WriteOrRemove(const TFuzzFolder& folder, const char* name, const std::vector<uint8_t>& bytes) {
  const std::string relative = std::string("gdata/levels/") + name;
  if (bytes.empty())
    std::remove(folder.Path(relative).c_str());
  else
    folder.Write(relative, bytes.data(), bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFuzzFolder folder;
  const TLevelInput in = UnpackLevelInput(data, size);
  WriteOrRemove(folder, "level1.vun", in.Units);
  WriteOrRemove(folder, "level1.vbn", in.Bonuses);
  WriteOrRemove(folder, "level1.vlv", in.Board);

  auto form = std::make_unique<Tvform>();
  Tvform& f = *form;
  TWorld& w = *f.World;
  f.ExeDir = folder.Dir();
  RandSeed = 12345;
  const TInputState input{{}, in.Joystick};
  f.Services.PollInput = [&input] { return input; };
  w.GameState = TGameState::FrontEnd;
  f.FrontEndState = TFrontEndState::Difficulty;
  w.Hero = in.Hero;
  w.Difficulty = in.Difficulty;

  auto before = std::make_unique<TWorld>(w);
  StartNewGame(f);
  if (w.GameState != TGameState::Game) {
    before->GameState = w.GameState;
    if (std::memcmp(before.get(), &w, sizeof w) != 0) std::abort();
    return 0;
  }
  for (int i = 0; i < kSteps; ++i) dtimerTimer(f, 25);
  return 0;
}
