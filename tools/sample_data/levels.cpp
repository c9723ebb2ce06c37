// The fourteen levels, two per world. Each is an open island with the start, four ball
// spawners, a terrace with ramps and corner slopes, and a bridge to a second island with the
// exit scales and the teleport; enemies, bonuses and decoration differ per level.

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
  bool Arena = false; // level 14: a wide second island for the finale
};

// The fixed cells of every level.
constexpr int kStartX = 23, kStartZ = 23;
constexpr int kScalesX = 56, kScalesZ = 28, kTeleportX = 56, kTeleportZ = 34;

std::vector<TLevelPlan> Plans() {
  const TColor4 day{1, 1, 1, 1}, warm{1, 0.95f, 0.85f, 1}, cold{0.85f, 0.9f, 1, 1};
  const TColor4 dusk{0.9f, 0.75f, 0.8f, 1}, dark{0.55f, 0.6f, 0.75f, 1};
  std::vector<TLevelPlan> p(14);
  p[0] = {1,
          day,
          false,
          false,
          false,
          false,
          0.95f,
          {{2, 38, 24, 0}, {2, 28, 30, 2}, {3, 52, 38}},
          {{1, 30, 26}, {2, 40, 30}, {4, 46, 31}}};
  p[1] = {1,
          warm,
          false,
          false,
          false,
          false,
          0.95f,
          {{7, 38, 26, 2}, {6, 28, 40, 0}, {7, 58, 38, 0}},
          {{1, 34, 27}, {3, 25, 38}, {5, 50, 36}},
          kFir2};
  p[2] = {2,
          day,
          false,
          false,
          true,
          false,
          0.93f,
          {{3, 38, 26, 0}, {4, 40, 40, 0}, {3, 52, 38, 2}},
          {{1, 30, 27}, {2, 42, 24}, {6, 50, 26}},
          kPalm};
  p[3] = {2,
          warm,
          false,
          false,
          true,
          false,
          0.93f,
          {{5, 40, 40, 0}, {2, 38, 25, 2}, {4, 58, 38, 0}},
          {{1, 33, 27}, {3, 27, 40}, {4, 46, 30}},
          kPalm};
  p[4] = {3,
          cold,
          true,
          false,
          false,
          false,
          0.98f,
          {{10, 38, 24, 0}, {11, 40, 40, 0}, {10, 58, 38, 0}},
          {{1, 30, 27}, {8, 28, 34}, {2, 44, 26}},
          kFir};
  p[5] = {3,
          cold,
          false,
          true,
          false,
          false,
          0.98f,
          {{10, 38, 26, 0}, {6, 28, 40, 2}, {10, 52, 38, 0}},
          {{1, 33, 27}, {10, 29, 34}, {9, 41, 38}},
          kFir};
  p[6] = {4,
          warm,
          false,
          false,
          false,
          false,
          0.9f,
          {{8, 38, 24, 0}, {9, 40, 40, 0}, {8, 58, 38, 0}},
          {{1, 30, 27}, {7, 40, 28}, {8, 52, 36}},
          kPalm};
  p[7] = {4,
          warm,
          false,
          false,
          false,
          false,
          0.9f,
          {{9, 38, 26, 0}, {8, 28, 40, 0}, {12, 52, 38, 0}},
          {{1, 33, 27}, {2, 42, 24}, {5, 50, 26}},
          kPalm};
  p[8] = {5,
          day,
          false,
          false,
          true,
          false,
          0.95f,
          {{12, 40, 40, 0}, {3, 38, 25, 0}, {3, 58, 38, 2}},
          {{1, 30, 27}, {3, 42, 27}, {6, 50, 37}},
          kPalm};
  p[9] = {5,
          day,
          false,
          false,
          true,
          true,
          0.95f,
          {{7, 38, 26, 0}, {4, 40, 40, 0}, {7, 52, 38, 2}},
          {{1, 33, 27}, {2, 41, 30}, {4, 46, 31}},
          kPalm};
  p[10] = {6,
           dusk,
           false,
           false,
           true,
           false,
           0.95f,
           {{3, 38, 24, 0}, {6, 40, 40, 0}, {3, 58, 38, 2}},
           {{1, 30, 27}, {5, 40, 26}, {2, 52, 27}},
           kFir2};
  p[11] = {6,
           dusk,
           false,
           false,
           true,
           false,
           0.95f,
           {{12, 40, 40, 0}, {2, 38, 26, 2}, {2, 52, 38, 0}},
           {{1, 33, 27}, {9, 28, 34}, {10, 42, 36}},
           kFir2};
  p[12] = {7,
           dark,
           false,
           false,
           false,
           false,
           0.95f,
           {{4, 40, 40, 0}, {5, 38, 25, 0}, {12, 58, 38, 0}},
           {{1, 30, 27}, {6, 40, 29}, {3, 52, 26}},
           kFir,
           true};
  p[13] = {7,
           dark,
           false,
           false,
           false,
           false,
           0.95f,
           {{14, 78, 28, 0}},
           {{1, 30, 27}, {3, 40, 30}, {5, 50, 40}, {2, 46, 31}},
           kFir,
           true,
           true};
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

TLevelDescription Build(const TLevelPlan& plan) {
  TLevelDescription d;
  TLevelParams& pr = d.Params;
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
  const float h = kGround / 4.0f;
  pr.ScalesPos = {kScalesX + 0.5f, h, kScalesZ + 0.5f};
  pr.TeleportPos = {kTeleportX + 0.5f, h, kTeleportZ + 0.5f};

  // The start island with a terrace and a thorn patch.
  Ground(d, 20, 20, 44, 44, kGround);
  Terrace(d, 31, 36, 37, 42, kGround);
  for (int x = 24; x <= 26; ++x) SetCell(d, x, 42, kGround, kThorn);
  // The bridge across the gap and the exit island with cut corners.
  Bridge(d, 45, 30, 47, 31, kGround);
  int ex1 = plan.Arena ? 88 : 60, ez1 = plan.Arena ? 50 : 40;
  Ground(d, 48, 24, ex1, ez1, kGround, kFlatC, kFlatD);
  CutCorners(d, 48, 24, ex1, ez1, kGround);

  for (auto [x, z] : {std::pair{26, 26}, {32, 24}, {24, 32}, {36, 30}}) Decor(d, x, z, kSpawner);
  for (int z = 21; z <= 43; z += 4) Decor(d, 20, z, plan.Trees);
  for (int x = 50; x <= ex1 - 2; x += 5) Decor(d, x, ez1, plan.Trees);
  Decor(d, 42, 43, kBarrel);
  Decor(d, 28, 21, kGrass);
  Decor(d, 29, 22, kGrass2);
  Decor(d, 40, 34, kGrass);
  if (plan.Lanterns) {
    for (int z = 22; z <= 42; z += 5)
      Decor(d, 44, z == 32 ? 33 : z, z % 2 ? kLanternOrange : kLanternBlue);
    Decor(d, 54, 26, kLanternOrange);
    Decor(d, 58, 36, kLanternBlue);
  } else {
    Decor(d, 54, 26, kLanternOrange);
  }
  Decor(d, 49, 33, kPalm);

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
