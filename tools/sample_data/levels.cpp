// The fourteen levels, two per world, each with a layout of its own (level_plans.h): a start
// island ringed by kerbs, a paved path from the start out through an opening in the rim, over
// bridges and past guards, to the exit's scales and teleport. The ways grow longer and narrower
// and the guards more as the levels go on.

#include <string>
#include <vector>

#include "tools/sample_data/gdata.h"
#include "tools/sample_data/level_checkpoints.h"
#include "tools/sample_data/level_plans.h"
#include "tools/sample_data/level_spawners.h"

namespace {

struct TLevelPlan {
  int World;
  TColor4 Day;
  void (*Layout)(TLayout&);
  bool Water = false, StillWater = false, Rain = false, Snow = false;
  float Friction = 0.95f;
  int32_t Ground = 4;
};

std::vector<TLevelPlan> Plans() {
  const TColor4 day{1, 1, 1, 1}, warm{1, 0.95f, 0.85f, 1}, cold{0.85f, 0.9f, 1, 1};
  const TColor4 dusk{0.9f, 0.75f, 0.8f, 1}, dark{0.55f, 0.6f, 0.75f, 1};
  std::vector<TLevelPlan> p = {
      {1, day, LayoutMeadow},
      {1, warm, LayoutGap},
      {2, day, LayoutLagoon, true},
      {2, warm, LayoutDunes, true},
      {3, cold, LayoutHills},
      {3, cold, LayoutRidge},
      {4, warm, LayoutCanyon},
      {4, warm, LayoutPyramids},
      {5, day, LayoutArchipelago, true},
      {5, day, LayoutAtoll, true, true},
      {6, dusk, LayoutStepping, true},
      {6, dusk, LayoutStairway, true},
      {7, dark, LayoutNightWalk},
      {7, dark, LayoutFinale},
  };
  p[2].Friction = p[3].Friction = 0.93f;
  p[4].Friction = p[5].Friction = 0.98f;
  p[6].Friction = p[7].Friction = 0.9f;
  p[4].Rain = true;
  p[5].Snow = true;
  // The finale's ground is a quarter higher, so that the creature on the scales stands above 1
  // and the turrets by the boss stay within the range in which units move.
  p[13].Ground = 5;
  return p;
}

TLevelDescription Build(const TLevelPlan& plan) {
  TLayout L;
  L.Ground = plan.Ground;
  plan.Layout(L);
  PlaceExit(L);
  SpawnersAlongThePath(L);
  OpenCheckpoints(L);
  // Water without a ground piece would not hold the creature at the water line: it would sink
  // deeper every step, out of the sharks' reach and in the end out of its own activation range.
  if (plan.Water)
    for (TBoardCell& c : L.D.Cells)
      if (c.Height == 0) c.Piece = kFlatA;
  TLevelParams& pr = L.D.Params;
  pr.DayColor = plan.Day;
  pr.Rain = plan.Rain;
  pr.Snow = plan.Snow;
  pr.WorldNumber = plan.World;
  pr.StillWater = plan.StillWater;
  pr.HasWater = plan.Water;
  pr.Friction = plan.Friction;
  pr.Gravity = 1.0f;
  L.D.Units.insert(L.D.Units.begin(), LevelUnit(1, L.Start.first + 0.5f, L.Start.second + 0.5f));
  return L.D;
}

} // namespace

void WriteLevels(TGdataOut& out) {
  std::vector<TLevelPlan> plans = Plans();
  const std::string folder = OutputPath(out, "gdata/levels/level1.vlv");
  const std::string dir = folder.substr(0, folder.size() - std::string("level1.vlv").size());
  for (size_t i = 0; i < plans.size(); ++i) {
    int n = int(i) + 1;
    bool ok = WriteLevelFiles(dir, n, Build(plans[i]));
    for (const char* ext : {".vlv", ".vun", ".vbn"})
      NoteWritten(out, "gdata/levels/level" + std::to_string(n) + ext, ok);
  }
}
