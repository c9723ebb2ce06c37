// The fourteen levels, two per world. Each has a start island ringed by a raised rim, the
// start well inside it between ball spawners, and a paved way east (over land on the first
// level, over railed bridges later) to a second rimmed island with the exit scales and the
// teleport. Each world shapes the start island its own way (terraces, a lagoon, hills, steps,
// a channel under a bridge); as the levels go on, guards stand by the way and fewer spawners
// feed the creature at the start.

#include <string>
#include <vector>

#include "tools/sample_data/gdata.h"
#include "tools/sample_data/level_layout.h"

namespace {

constexpr int32_t kGround = 4; // a unit above the floor (and the water)

struct TPlaced {
  int32_t Kind;
  int X, Z;
  int32_t Data = 0;
};

struct TLevelPlan {
  int World;
  TColor4 Day;
  bool Rain = false, Snow = false, Water = false, StillWater = false;
  float Friction = 0.95f;
  std::vector<TPlaced> Units;   // enemies; the player creature is added first
  std::vector<TPlaced> Bonuses; // kind, cell
  int32_t Trees = kFir;         // the level's tree kind
  bool Lanterns = false;
  bool Arena = false;    // level 14: a wide second island for the finale
  bool LandLink = false; // level 1: the islands joined by land rather than a bridge
  bool Thorns = true;
  // The ground's height. The finale's is a quarter higher, so that the creature on the scales
  // stands above 1 and the turrets by the boss stay within the range in which units move.
  int32_t Ground = kGround;
  int StartSpawners = 4; // of the four around the start
};

// The fixed cells of every level. The exit devices sit a quarter unit below the ground
// around them, so the creature steps down onto the scales and on into the open teleport.
constexpr int kStartX = 30, kStartZ = 30;
constexpr int kScalesX = 56, kScalesZ = 28, kTeleportX = 56, kTeleportZ = 27;
// The channel of the water and void worlds, crossed by a bridge on the way to the exit.
constexpr int kChannelX0 = 38, kChannelX1 = 39;

std::vector<TLevelPlan> Plans() {
  const TColor4 day{1, 1, 1, 1}, warm{1, 0.95f, 0.85f, 1}, cold{0.85f, 0.9f, 1, 1};
  const TColor4 dusk{0.9f, 0.75f, 0.8f, 1}, dark{0.55f, 0.6f, 0.75f, 1};
  std::vector<TLevelPlan> p(14);
  auto set = [&p](int n, int world, TColor4 colour, float friction, std::vector<TPlaced> units,
                  std::vector<TPlaced> bonuses, int32_t trees) {
    TLevelPlan& l = p[n - 1];
    l.World = world;
    l.Day = colour;
    l.Friction = friction;
    l.Units = std::move(units);
    l.Bonuses = std::move(bonuses);
    l.Trees = trees;
  };
  set(1, 1, day, 0.95f, {{3, 40, 40, 0}, {2, 58, 38, 0}}, {{1, 35, 31}, {2, 41, 24}, {4, 50, 31}},
      kFir);
  p[0].LandLink = true;
  p[0].Thorns = false;
  set(2, 1, warm, 0.95f, {{7, 40, 40, 2}, {6, 24, 40, 0}, {7, 58, 38, 0}},
      {{1, 35, 31}, {3, 25, 38}, {5, 50, 36}}, kFir2);
  set(3, 2, day, 0.93f, {{3, 38, 24, 0}, {4, 40, 40, 0}, {3, 52, 38, 2}},
      {{1, 35, 31}, {2, 42, 24}, {6, 50, 26}}, kPalm);
  set(4, 2, warm, 0.93f, {{5, 40, 40, 0}, {2, 38, 25, 2}, {4, 58, 37, 0}},
      {{1, 35, 31}, {3, 27, 40}, {4, 50, 31}}, kPalm);
  set(5, 3, cold, 0.98f, {{10, 38, 35, 0}, {11, 41, 40, 0}, {10, 58, 37, 0}},
      {{1, 35, 31}, {8, 28, 34}, {2, 42, 27}}, kFir);
  set(6, 3, cold, 0.98f, {{10, 39, 27, 0}, {6, 26, 40, 2}, {10, 52, 36, 0}},
      {{1, 35, 31}, {10, 29, 34}, {9, 41, 38}}, kFir);
  set(7, 4, warm, 0.9f, {{8, 38, 24, 0}, {9, 42, 40, 0}, {8, 58, 36, 0}},
      {{1, 35, 31}, {7, 40, 28}, {8, 52, 36}}, kPalm);
  set(8, 4, warm, 0.9f, {{9, 39, 26, 0}, {8, 28, 40, 0}, {12, 52, 37, 0}},
      {{1, 35, 31}, {2, 42, 24}, {5, 50, 26}}, kPalm);
  set(9, 5, day, 0.95f, {{12, 42, 40, 0}, {3, 42, 25, 0}, {3, 58, 37, 2}},
      {{1, 35, 31}, {3, 42, 28}, {6, 50, 37}}, kPalm);
  set(10, 5, day, 0.95f, {{7, 42, 26, 0}, {4, 42, 40, 0}, {7, 52, 37, 2}},
      {{1, 35, 31}, {2, 42, 33}, {4, 50, 31}}, kPalm);
  p[9].StillWater = true;
  set(11, 6, dusk, 0.95f, {{3, 42, 24, 0}, {6, 42, 40, 0}, {3, 58, 37, 2}},
      {{1, 35, 31}, {5, 41, 26}, {2, 52, 26}}, kFir2);
  set(12, 6, dusk, 0.95f, {{12, 42, 40, 0}, {2, 42, 27, 2}, {2, 52, 36, 0}},
      {{1, 35, 31}, {9, 28, 34}, {10, 42, 36}}, kFir2);
  set(13, 7, dark, 0.95f, {{4, 40, 40, 0}, {5, 38, 25, 0}, {12, 58, 36, 0}},
      {{1, 35, 31}, {6, 40, 28}, {3, 52, 26}}, kFir);
  set(14, 7, dark, 0.95f, {{14, 78, 28, 0}}, {{1, 35, 31}, {3, 40, 33}, {5, 50, 40}, {2, 46, 31}},
      kFir);
  // From the third world on, guards of the level's first kind stand by the way to the exit,
  // and fewer spawners feed the creature at the start.
  for (int n = 5; n <= 13; ++n) {
    TLevelPlan& l = p[n - 1];
    const int32_t kind = l.Units.front().Kind;
    l.Units.push_back({kind, 51, 34});
    if (n >= 9) l.Units.push_back({kind, 41, 35});
    if (n >= 12) l.Units.push_back({kind, 53, 24});
    l.StartSpawners = n >= 11 ? 2 : n >= 8 ? 3 : 4;
  }
  p[2].Water = p[3].Water = p[8].Water = p[9].Water = p[10].Water = p[11].Water = true;
  p[4].Rain = true;
  p[5].Snow = true;
  p[12].Lanterns = p[13].Lanterns = true;
  p[13].Arena = true;
  p[13].Ground = kGround + 1;
  return p;
}

// The finale's turrets stand 14 to 16 cells from the scales: within the range in which units
// move while the creature stands there, beyond the range in which they wake against it. Enough
// of them fire at the boss during the finale to beat it. Turrets keep a diagonal apart, as
// neighbouring cells are too close for two of them.
void FinaleTurrets(TLevelDescription& d) {
  for (int x = 70; x <= 71; ++x)
    for (int z = 24 + (x - 70); z <= 33; z += 2)
      d.Units.push_back(LevelUnit(13, x + 0.5f, z + 0.5f));
}

// A channel of water (or void) across the start island, its banks rimmed, with a railed bridge
// on the way east.
void Channel(TLevelDescription& d, int32_t ground) {
  Hole(d, kChannelX0, 19, kChannelX1, 43);
  Wall(d, kChannelX0 - 1, 19, kChannelX0 - 1, 43, ground);
  Wall(d, kChannelX1 + 1, 19, kChannelX1 + 1, 43, ground);
  Ground(d, kChannelX0 - 1, 30, kChannelX1 + 1, 31, ground);
  Bridge(d, kChannelX0, 30, kChannelX1, 31, ground);
  Bridge(d, kChannelX0 - 1, 29, kChannelX1 + 1, 29, ground + 3);
  Bridge(d, kChannelX0 - 1, 32, kChannelX1 + 1, 32, ground + 3);
}

// What a world's start island looks like: its own shape a few cells north of the start, in
// the first view of the level (the camera looks north from close above), and a terrace behind.
void WorldShape(TLevelDescription& d, const TLevelPlan& plan) {
  const int32_t g = plan.Ground;
  switch (plan.World) {
  case 1: // meadow: a terrace with ramps
    Terrace(d, 26, 25, 34, 26, g);
    break;
  case 2: // coast: a rimmed lagoon beyond a dune, palms by the start
    Rim(d, 22, 18, 38, 24, g);
    Hole(d, 23, 19, 37, 23);
    Terrace(d, 28, 26, 32, 26, g);
    for (auto [x, z] : {std::pair{25, 27}, {35, 27}, {24, 31}}) Decor(d, x, z, kPalm);
    break;
  case 3: // hills: two terraces either side
    Terrace(d, 22, 24, 27, 26, g);
    Terrace(d, 33, 24, 37, 26, g);
    break;
  case 4: // steps: a terrace on a terrace
    Terrace(d, 25, 23, 35, 26, g);
    Terrace(d, 28, 25, 32, 25, g + 2);
    break;
  case 5: // river: a channel under a bridge
  case 6: // chasm: the same over the void
    Channel(d, g);
    Terrace(d, 26, 25, 34, 26, g);
    break;
  default: // night: a long terrace lit by lanterns
    Terrace(d, 24, 25, 36, 26, g);
    for (auto [x, z] : {std::pair{27, 27}, {33, 27}}) Decor(d, x, z, kLanternBlue);
    break;
  }
  Terrace(d, 31, 36, 37, 41, g);
}

TLevelDescription Build(const TLevelPlan& plan) {
  TLevelDescription d;
  TLevelParams& pr = d.Params;
  const int32_t g = plan.Ground, sunkCell = g - 1;
  pr.DayColor = plan.Day;
  pr.Rain = plan.Rain;
  pr.Snow = plan.Snow;
  pr.WorldNumber = plan.World;
  pr.StartX = kStartX;
  pr.StartZ = kStartZ;
  pr.StillWater = plan.StillWater;
  pr.HasWater = plan.Water;
  pr.Friction = plan.Friction;
  pr.Gravity = 1.0f;
  const float sunk = sunkCell / 4.0f;
  pr.ScalesPos = {kScalesX + 0.5f, sunk, kScalesZ + 0.5f};
  pr.TeleportPos = {kTeleportX + 0.5f, sunk, kTeleportZ + 0.5f};

  // The start island, rimmed, with the world's shape and a thorn patch by its south rim.
  Ground(d, 18, 18, 44, 44, g);
  Rim(d, 18, 18, 44, 44, g);
  Ground(d, 28, 30, 43, 31, g, kFlatC, kFlatD); // the way east, paved
  WorldShape(d, plan);
  if (plan.Thorns)
    for (int x = 20; x <= 22; ++x) SetCell(d, x, 42, g, kThorn);
  // The exit island, rimmed, with half-cell blocks at the rim's corners.
  const int ex1 = plan.Arena ? 88 : 60, ez0 = 22, ez1 = plan.Arena ? 50 : 40;
  Ground(d, 48, ez0, ex1, ez1, g, kFlatC, kFlatD);
  Rim(d, 48, ez0, ex1, ez1, g);
  CutCorners(d, 48, ez0, ex1, ez1, g + 3);
  Ground(d, 49, 29, 55, 31, g); // the way to the scales, paved
  SetCell(d, kScalesX, kScalesZ, sunkCell, kFlatA);
  SetCell(d, kTeleportX, kTeleportZ, sunkCell, kFlatB);
  // A ramp leads off the scales' east side back up to the ground, for a body still too short.
  SetCell(d, kScalesX + 1, kScalesZ, sunkCell, kRampHighXHigh);
  // The way across: land on the first level, a railed bridge on the others.
  if (plan.LandLink) {
    Ground(d, 44, 27, 48, 34, g);
    Wall(d, 44, 26, 48, 26, g);
    Wall(d, 44, 35, 48, 35, g);
  } else {
    Ground(d, 44, 30, 44, 31, g);
    Ground(d, 48, 30, 48, 31, g, kFlatC, kFlatD);
    Bridge(d, 45, 30, 47, 31, g);
    Bridge(d, 44, 29, 48, 29, g + 3);
    Bridge(d, 44, 32, 48, 32, g + 3);
  }

  const std::pair<int, int> startSpawners[4] = {{27, 28}, {33, 28}, {27, 33}, {33, 33}};
  for (int k = 0; k < plan.StartSpawners; ++k)
    Decor(d, startSpawners[k].first, startSpawners[k].second, kSpawner);
  Decor(d, 52, 26, kSpawner);
  Decor(d, 52, 35, kSpawner);
  for (int z = 21; z <= 43; z += 4) Decor(d, 18, z, plan.Trees);
  for (int x = 50; x <= ex1 - 2; x += 5) Decor(d, x, ez1, plan.Trees);
  Decor(d, 42, 43, kBarrel);
  Decor(d, 28, 21, kGrass);
  Decor(d, 29, 22, kGrass2);
  Decor(d, 40, 34, kGrass);
  Decor(d, 54, 25, kLanternOrange);
  if (plan.Lanterns) {
    for (int z : {22, 26, 36, 40}) Decor(d, 44, z, z % 4 ? kLanternOrange : kLanternBlue);
    Decor(d, 58, 36, kLanternBlue);
  }

  // Water without a ground piece would not hold the creature at the water line: it would sink
  // deeper every step, out of the sharks' reach and in the end out of its own activation range.
  if (plan.Water)
    for (TBoardCell& c : d.Cells)
      if (c.Height == 0) c.Piece = kFlatA;
  d.Units.push_back(LevelUnit(1, kStartX + 0.5f, kStartZ + 0.5f));
  for (const TPlaced& u : plan.Units)
    d.Units.push_back(LevelUnit(u.Kind, u.X + 0.5f, u.Z + 0.5f, u.Data));
  if (plan.Arena) FinaleTurrets(d);
  for (const TPlaced& b : plan.Bonuses) {
    TColor4 colour = b.Kind == 6 ? TColor4{1, 0.7f, 0.5f, 1} : TColor4{1, 1, 1, 1};
    d.Bonuses.push_back(LevelBonus(b.Kind, b.X + 0.5f, b.Z + 0.5f, colour));
  }
  return d;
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
