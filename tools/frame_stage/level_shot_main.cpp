// level-shot OUT.bmp LEVEL [--size W H] [--difficulty D] [--segments N] [--at X Z | --path F]
// [--keys SCRIPT]: starts a sample level as the level menu starts it, on easy, normal or hard
// (D; easy unless given), lets it fade in, optionally gives the body N segments (12 open the
// scales) and sets the creature down on cell (X, Z) or on the paved path a fraction F of the way
// from the start to the scales, plays the key script and writes the frame as a BMP file. Run it
// under a virtual display, e.g.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tools/level-shot shot.bmp 3 --keys U:60,UR:40
// A script is a comma-separated list of KEYS:TICKS, KEYS made of L R U D (arrows), J (Space)
// and T (Ctrl), or "-" for no key.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/creature.h"
#include "game/program.h"
#include "game/virtual_keys.h"
#include "game/world_lists.h"
#include "platform/sdl/game_window.h"
#include "tools/frame_stage/frame_stage.h"
#include "tools/sample_data/level_path.h"
#include "tools/writers/bmp_writer.h"

namespace {

constexpr int kFadeInTicks = 60;
constexpr int kSettleTicks = 25; // the chase camera catches up after the creature is set down

struct THeld {
  std::vector<int> Keys;
  int Ticks = 0;
};

// The key a script letter stands for; 0 for "-" (none), -1 for no key of a script.
int ScriptKey(char c) {
  switch (c) {
  case 'L':
    return Vk::Left;
  case 'U':
    return Vk::Up;
  case 'R':
    return Vk::Right;
  case 'D':
    return Vk::Down;
  case 'J':
    return Vk::Space;
  case 'T':
    return Vk::Ctrl;
  case '-':
    return 0;
  default:
    return -1;
  }
}

bool ParseScript(const std::string& script, std::vector<THeld>& out) {
  size_t at = 0;
  while (at < script.size()) {
    size_t end = script.find(',', at);
    if (end == std::string::npos) end = script.size();
    const std::string item = script.substr(at, end - at);
    const size_t colon = item.find(':');
    if (colon == std::string::npos) return false;
    THeld held;
    held.Ticks = std::atoi(item.c_str() + colon + 1);
    for (char c : item.substr(0, colon)) {
      const int key = ScriptKey(c);
      if (key < 0) return false;
      if (key > 0) held.Keys.push_back(key);
    }
    if (held.Ticks <= 0) return false;
    out.push_back(held);
    at = end + 1;
  }
  return true;
}

void Tick(TFrameStage& s, const std::vector<int>& keys) {
  s.Input = {};
  for (int k : keys) s.Input.Keys[k] = 0x80;
  dtimerTimer(s.Form, 25);
  SwapGameWindow(s.Window);
}

// The creature at rest on the cell's centre, its body gathered under it.
void SetDown(TWorld& w, int x, int z) {
  TUnit& u = w.Units[kPlayerUnit];
  u.Pos = {x + 0.5f, 0, z + 0.5f};
  u.Pos.y = BoardHeightAt(w, u.Pos);
  u.Vel = {0, 0, 0};
  TUnitBody& body = w.Bodies[kPlayerUnit];
  for (int k = 1; k <= body.SegmentCount; ++k) body.Segment(k).Pos = u.Pos;
}

// The cell a fraction of the way along the path, walked over path cells from the start cell to
// the scales; false when the path does not lead there.
bool AlongThePath(const TWorld& w, double fraction, int& x, int& z) {
  const TLevelParams& p = w.LevelBlock.Params;
  const TCell start{p.StartX, p.StartZ}, scales{int(p.ScalesPos.x), int(p.ScalesPos.z)};
  std::map<std::pair<int, int>, TCell> from;
  for (const TPathStep& step : JoinedPathCells(w.LevelBlock, start))
    from[{step.At.X, step.At.Z}] = step.From;
  if (!from.count({scales.X, scales.Z})) return false;
  std::vector<TCell> way{scales};
  while (way.front().X != start.X || way.front().Z != start.Z)
    way.insert(way.begin(), from[{way.front().X, way.front().Z}]);
  const TCell at = way[static_cast<size_t>(fraction * (way.size() - 1))];
  x = at.X;
  z = at.Z;
  return true;
}

// The difficulty a name stands for (0 easy, 1 normal, 2 hard); -1 for no difficulty's name.
int32_t DifficultyNamed(const char* name) {
  const char* names[] = {"easy", "normal", "hard"};
  for (int32_t d = 0; d < 3; ++d)
    if (!std::strcmp(name, names[d])) return d;
  return -1;
}

int Usage() {
  std::fprintf(stderr, "usage: level-shot OUT.bmp LEVEL [--size W H] [--difficulty easy|normal|"
                       "hard] [--segments N] [--at X Z | --path F] [--keys SCRIPT]\n");
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string out = argv[1];
  const int level = std::atoi(argv[2]);
  int width = 1152, height = 864, atX = -1, atZ = -1, segments = -1;
  int32_t difficulty = 0;
  double along = -1;
  std::vector<THeld> script;
  for (int i = 3; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--size") && i + 2 < argc) {
      width = std::atoi(argv[++i]);
      height = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--difficulty") && i + 1 < argc) {
      difficulty = DifficultyNamed(argv[++i]);
      if (difficulty < 0) return Usage();
    } else if (!std::strcmp(argv[i], "--segments") && i + 1 < argc) {
      segments = std::atoi(argv[++i]);
      if (segments < 0 || segments > kMaxSegments) return Usage();
    } else if (!std::strcmp(argv[i], "--at") && i + 2 < argc) {
      atX = std::atoi(argv[++i]);
      atZ = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--path") && i + 1 < argc) {
      along = std::atof(argv[++i]);
      if (along < 0 || along > 1) return Usage();
    } else if (!std::strcmp(argv[i], "--keys") && i + 1 < argc) {
      if (!ParseScript(argv[++i], script)) return Usage();
    } else {
      return Usage();
    }
  }
  if (level < 1 || level > 14 || width < 64 || height < 64 || width > 4096 || height > 4096 ||
      (atX >= 0 && (atX > 127 || atZ < 0 || atZ > 127)))
    return Usage();

  TFrameStage stage;
  std::string error;
  if (!OpenFrameStage(stage, BuildRootOfThisProgram(), width, height, true, error)) {
    std::fprintf(stderr, "level-shot: %s\n", error.c_str());
    return 1;
  }
  stage.Form.World->Difficulty = difficulty;
  if (!PlayStageLevel(stage, level, kFadeInTicks)) {
    std::fprintf(stderr, "level-shot: level %d could not be started\n", level);
    return 1;
  }
  if (along >= 0 && !AlongThePath(*stage.Form.World, along, atX, atZ)) {
    std::fprintf(stderr, "level-shot: the path of level %d does not reach the scales\n", level);
    return 1;
  }
  if (segments >= 0) {
    stage.Form.World->Bodies[kPlayerUnit].SegmentCount = segments;
    ComputeSegmentScales(stage.Form);
  }
  if (atX >= 0) {
    SetDown(*stage.Form.World, atX, atZ);
    for (int i = 0; i < kSettleTicks; ++i) Tick(stage, {});
  }
  for (const THeld& held : script)
    for (int i = 0; i < held.Ticks; ++i) Tick(stage, held.Keys);

  DrawStageFrame(stage, {});
  TBmpPicture picture;
  picture.Width = stage.View->Scene.Width;
  picture.Height = stage.View->Scene.Height;
  picture.Pixels = ReadStagePixels(stage);
  if (!WriteBmpFile(out, picture)) {
    std::fprintf(stderr, "level-shot: cannot write %s\n", out.c_str());
    return 1;
  }
  const TUnit& u = stage.Form.World->Units[kPlayerUnit];
  std::printf("%s: creature at %.2f %.2f %.2f, lives %d\n", out.c_str(), u.Pos.x, u.Pos.y, u.Pos.z,
              stage.Form.World->Bodies[kPlayerUnit].Lives);
  return 0;
}
