/*
 * Works out which model and texture paths make up a world, and passes on the request to load one.
 * A constant table gives each piece slot its texture folder and the parts of its model name; the
 * plan walks that table once and adds the three pictures. Planning reads nothing but the presence
 * of one model file.
 */
#include "game/world_assets.h"

#include "game/form.h"
#include "platform/byte_file.h"
#include "platform/data_path.h"

namespace {

// A piece file is "top" + N + suffix for a world's own model, "top" + suffix for the shared one.
struct TPieceRow {
  int32_t Slot;
  const char* Folder; // under the world folder; "" for the world folder itself
  const char* Prefix;
  const char* Suffix;
};

// In load order: the half-cell pieces, thorn and bridge, then the pairs.
constexpr TPieceRow kPieceRows[kPieceModelCount] = {
    {23, "s1", "Top", "_DR"}, {24, "s2", "Top", "_DL"}, {25, "s3", "Top", "_UL"},
    {26, "s4", "Top", "_UR"}, {21, "", "thorn", ""},    {22, "", "Bridge", ""},
    {1, "t2", "top", ""},     {2, "t1", "top", ""},     {3, "t6", "top", "L"},
    {4, "t5", "top", "L"},    {5, "t4", "top", "R"},    {6, "t3", "top", "R"},
    {7, "t6", "top", "U"},    {8, "t5", "top", "U"},    {9, "t4", "top", "D"},
    {10, "t3", "top", "D"},   {11, "t6", "top", "UL"},  {12, "t5", "top", "UL"},
    {13, "t2", "top", "UR"},  {14, "t1", "top", "UR"},  {15, "t4", "top", "DL"},
    {16, "t3", "top", "DL"},  {17, "t2", "top", "DR"},  {18, "t1", "top", "DR"},
    {19, "t8", "top", ""},    {20, "t7", "top", ""},
};

} // namespace

// For world 3 with its own models, slot 23 gets the folder world3\s1 and the file Top3_DR.kvm;
// without them the file is Top_DR.kvm and the folder stays the same.
TWorldAssetPlan WorldAssetPlan(const std::string& exeDir, int32_t n) {
  const std::string number = std::to_string(n);
  const std::string world = "gdata\\textures\\worlds\\world" + number;
  TWorldAssetPlan plan;
  // One file decides for all 26 pieces: a world that has top3.kvm is also asked for thorn3.kvm and
  // Bridge3.kvm.
  plan.OwnModels = FileExists(ResolveDataPath(exeDir, "gdata\\models\\top" + number + ".kvm"));
  for (const TPieceRow& row : kPieceRows) {
    const std::string folder = *row.Folder ? world + "\\" + row.Folder : world;
    const std::string file =
        std::string(row.Prefix) + (plan.OwnModels ? number : "") + row.Suffix + ".kvm";
    plan.Pieces.push_back({row.Slot, ResolveDataPath(exeDir, folder) + "/",
                           ResolveDataPath(exeDir, "gdata\\models\\" + file)});
  }
  plan.Reflection = ResolveDataPath(exeDir, world + "\\otrbmp.kvt");
  plan.Bottom = ResolveDataPath(exeDir, world + "\\bottom.kvt");
  plan.Sky = ResolveDataPath(exeDir, world + "\\Sky.kvt");
  return plan;
}

void LoadWorld(Tvform& f, int32_t n) {
  // The loader is optional. The world number is recorded either way.
  if (f.Services.LoadWorldAssets) f.Services.LoadWorldAssets(n);
  f.LoadedWorld = n;
}
