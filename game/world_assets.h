#pragma once
// A world's board pieces and pictures, loaded when a level lies in another world. The game side
// decides what goes where; the presentation's seam does the loading.

#include <cstdint>
#include <string>
#include <vector>

struct Tvform;

constexpr int32_t kPieceModelCount = 26; // WorldModels 1..26

// One board-piece model: its slot in WorldModels, the texture folder (a full path with its
// trailing slash) and the model file (a full path).
struct TPieceLoad {
  int32_t Slot = 0;
  std::string TextureFolder;
  std::string ModelFile;
};

struct TWorldAssetPlan {
  bool OwnModels = false;         // the world brings its own piece models
  std::vector<TPieceLoad> Pieces; // in load order: 23, 24, 25, 26, 21, 22, then 1..20
  std::string Reflection;         // "otrbmp.kvt"
  std::string Bottom;             // "bottom.kvt": keeps the previous seabed when missing
  std::string Sky;                // "Sky.kvt": no backdrop when missing
};

// What world n loads, with every path resolved under exeDir.
TWorldAssetPlan WorldAssetPlan(const std::string& exeDir, int32_t n);

void LoadWorld(Tvform& f, int32_t n);
