#include <GL/gl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/texture_files.h"
#include "presentation/startup.h"
#include "tools/gdata_support.h"
#include "tools/writers/kvt_writer.h"
#include "view_fixture.h"

namespace {

// What a model holds: its meshes by name and size.
std::vector<std::string> MeshesOf(const TKVOGL_Model& model) {
  std::vector<std::string> meshes;
  for (const TRenderMesh& m : model.Meshes)
    meshes.push_back(m.Name + ":" + std::to_string(m.VertexCount));
  return meshes;
}

GLint MinFilterOf(uint32_t texture) {
  GLint filter = 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  return filter;
}

TEST_F(ViewTest, AWorldOfTheSampleDataFillsEveryPieceAndPicture) {
  SKIP_WITHOUT_SAMPLE_DATA();
  UseSampleData(host);
  TView& v = *view;
  LoadWorldAssets(v, 3);
  for (int k = 1; k <= 26; ++k) {
    EXPECT_NE(v.WorldModels[k].DisplayList, 0) << k;
    EXPECT_NE(v.WorldModels[k].ReversedList, 0) << k; // drawn nearest first
  }
  EXPECT_NE(host.Form().ReflectionTexture, 0);
  EXPECT_NE(host.Form().Textures[Slot::Bottom], 0);
  EXPECT_NE(host.Form().Textures[Slot::Sky], 0);
  EXPECT_EQ(TextureMinFilter, GL_LINEAR_MIPMAP_NEAREST);
  // The piece textures are minified without mipmaps.
  bool textured = false;
  for (const TMaterial& m : v.WorldModels[1].Materials) {
    if (m.TextureId == 0) continue;
    textured = true;
    EXPECT_EQ(MinFilterOf(m.TextureId), GL_NEAREST);
  }
  EXPECT_TRUE(textured);
  EXPECT_EQ(MinFilterOf(static_cast<uint32_t>(host.Form().Textures[Slot::Sky])),
            GL_LINEAR_MIPMAP_NEAREST);
}

// A world without a sky has no backdrop; without a seabed picture it keeps the last one.
TEST_F(ViewTest, AWorldWithoutSkyOrBottomPicture) {
  TKvtPicture picture;
  picture.Width = 4;
  picture.Height = 4;
  picture.Pixels.assign(4 * 4 * 3, 90);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(EncodeKvt(picture, bytes));
  for (const char* name : {"world1/Sky.kvt", "world1/Bottom.kvt", "world2/otrbmp.kvt"})
    host.WriteFile(std::string("gdata/textures/worlds/") + name, bytes);
  TView& v = *view;
  auto& slots = host.Form().Textures;
  LoadWorldAssets(v, 1);
  const int32_t bottom = slots[Slot::Bottom];
  EXPECT_NE(bottom, 0);
  EXPECT_NE(slots[Slot::Sky], 0);
  EXPECT_EQ(host.Form().ReflectionTexture, 0);
  LoadWorldAssets(v, 2);
  EXPECT_EQ(slots[Slot::Sky], 0);
  EXPECT_EQ(slots[Slot::Bottom], bottom);
  EXPECT_NE(host.Form().ReflectionTexture, 0);
  EXPECT_EQ(v.WorldModels[1].DisplayList, 0);
}

// A world with its own top model but no ramp model of its own: the ramps keep the last world's
// pieces rather than falling back to the shared ramp.
TEST_F(ViewTest, AWorldsOwnModelsWithoutItsOwnRampKeepThePreviousRamp) {
  SKIP_WITHOUT_SAMPLE_DATA();
  namespace fs = std::filesystem;
  const std::string sample = GdataRoot() + "gdata/models/";
  fs::create_directories(host.Dir() / "gdata/models");
  for (const char* name : {"top.kvm", "topL.kvm"})
    fs::copy_file(sample + name, host.Dir() / "gdata/models" / name);
  TView& v = *view;
  LoadWorldAssets(v, 1);
  const std::vector<std::string> top = MeshesOf(v.WorldModels[1]);
  const std::vector<std::string> ramp = MeshesOf(v.WorldModels[3]);
  ASSERT_FALSE(ramp.empty());

  fs::copy_file(sample + "Barrel.kvm", host.Dir() / "gdata/models/top5.kvm");
  // The shared ramp changes too, so a fallback to it would show.
  fs::copy_file(sample + "Disk.kvm", host.Dir() / "gdata/models/topL.kvm",
                fs::copy_options::overwrite_existing);
  LoadWorldAssets(v, 5);
  EXPECT_NE(MeshesOf(v.WorldModels[1]), top);
  EXPECT_EQ(MeshesOf(v.WorldModels[1]), MeshesOf(v.WorldModels[2]));
  EXPECT_EQ(MeshesOf(v.WorldModels[19]), MeshesOf(v.WorldModels[1]));
  EXPECT_EQ(MeshesOf(v.WorldModels[3]), ramp);
  EXPECT_EQ(MeshesOf(v.WorldModels[4]), ramp);
  EXPECT_NE(v.WorldModels[3].DisplayList, 0);
}

} // namespace
