// Every generated model builds through the engine's model builder in each texture folder the
// game loads it with, and every material finds its texture there.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/model.h"
#include "engine/texture_cache.h"
#include "gl_scene_fixture.h"
#include "tools/gdata_model_table.h"
#include "tools/gdata_support.h"

namespace {

// Kept at file level because the reporter is a plain function with no object to write to; cleared
// before it is installed.
std::vector<std::string> reports;

void Collect(const std::string& message) {
  reports.push_back(message);
}

class GdataModelsGl : public GlScene {};

void ExpectBuilds(const std::string& file, const std::string& folder) {
  SCOPED_TRACE(file + " in " + folder);
  TKVOGL_Model model;
  model.TexturePath = GdataRoot() + "gdata\\textures\\" + folder;
  model.LoadFromFile(GamePath("gdata\\models\\" + file), 0, -0.9, false);
  EXPECT_NE(model.DisplayList, 0);
  EXPECT_FALSE(model.Meshes.empty());
  for (int32_t i = 0; i < model.Materials.Count(); ++i) {
    // A material without a texture name is left out: it has no picture to find.
    if (!model.Materials[i].TextureName.empty()) {
      EXPECT_NE(model.Materials[i].TextureId, 0u) << model.Materials[i].TextureName;
    }
  }
}

TEST_F(GdataModelsGl, EveryModelBuildsWithItsTextures) {
  SKIP_WITHOUT_SAMPLE_DATA();
  reports.clear();
  SetModelLoadReport(Collect);
  for (const auto& [file, folders] : ModelFolders())
    for (const std::string& folder : folders) ExpectBuilds(file, folder);
  for (int n = 1; n <= 7; ++n) {
    const std::string w = "worlds\\world" + std::to_string(n) + "\\";
    const std::string number = std::to_string(n);
    // Decides the file names for the whole world: with its own top model, world 3 loads Prefix +
    // "3" + Suffix for every piece, otherwise the shared files.
    bool own = std::filesystem::is_regular_file(GamePath("gdata\\models\\top" + number + ".kvm"));
    // A piece has at most four kinds, and the first zero entry ends its list.
    for (const TPieceFile& p : kPieces)
      for (int k = 0; k < 4 && p.Kinds[k]; ++k)
        ExpectBuilds(own ? p.Prefix + number + p.Suffix : p.Shared, w + p.Folders[k]);
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(reports.empty()) << reports.front();
  SetModelLoadReport(nullptr);
}

} // namespace
