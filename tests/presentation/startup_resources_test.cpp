/*
 * Runs the whole start-up once over the sample data and checks the state it leaves behind in the
 * form, the world and the view. The window and view are set up first and the sample data second,
 * both before ddrawInitialize. A texture number or display list of 0 means not loaded, so the test
 * checks both what must be there and what must still be absent.
 */
#include <GL/gl.h>

#include <cmath>

#include "engine/texture_files.h"
#include "presentation/startup.h"
#include "tools/gdata_support.h"
#include "view_fixture.h"

namespace {

// The whole start-up on the generated sample data.
class StartupGdataTest : public ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    UseSampleData(host);
  }
};

TEST_F(StartupGdataTest, StartsTheFrontEndWithEverySharedAssetLoaded) {
  SKIP_WITHOUT_SAMPLE_DATA();
  Tvform& f = host.Form();
  ddrawInitialize(*view);
  TView& v = *view;
  TWorld& w = host.World();

  EXPECT_EQ(w.GameState, 2);
  EXPECT_EQ(f.FrontEndState, 1);
  EXPECT_EQ(f.FrontEndValue, 0);
  EXPECT_TRUE(f.FrameTimerEnabled);
  EXPECT_EQ(TextureMinFilter, GL_LINEAR_MIPMAP_NEAREST);

  for (int32_t id :
       {v.LoadingTexture, v.Font1Texture, v.Font2Texture, v.FontRTexture, v.NewGameTexture,
        v.BriskTexture, v.StarTexture, v.CursorTexture, v.HaloTexture, v.InsTexture})
    EXPECT_NE(id, 0);
  EXPECT_EQ(v.EndTexture, 0); // loaded after the last level only
  for (int slot = 0; slot < kTextureSlotCount; ++slot) {
    // Slots 11 to 22, 45 to 66, 70, 71 and the two named ones must stay 0. A slot added to
    // kTextureSlotCount fails here until it is either loaded or listed.
    const bool never = (slot >= 11 && slot <= 22) || (slot >= 45 && slot <= 66) || slot == 70 ||
                       slot == 71 || slot == Slot::Bottom || slot == Slot::Sky;
    if (never)
      EXPECT_EQ(f.Textures[slot], 0) << slot;
    else
      EXPECT_NE(f.Textures[slot], 0) << slot;
  }

  // The effect lists' texture numbers.
  EXPECT_EQ(w.Effects.Textures[1], f.Textures[Slot::Glow]);
  // Equal numbers show that the lists share the form's textures and do not load their own.
  EXPECT_EQ(w.Effects.Textures[2], f.Textures[Slot::Smoke]);
  EXPECT_EQ(w.Effects.Textures[3], f.Textures[67]);
  EXPECT_EQ(w.Effects.Textures[5], f.Textures[69]);
  EXPECT_EQ(w.Effects.Textures[6], f.Textures[Slot::Ring]);
  EXPECT_EQ(w.Flares.Textures[1], v.HaloTexture);
  EXPECT_EQ(w.Flares.Textures[2], f.Textures[Slot::Smoke]);

  // Models: the decor, the heroes, the units; the board pieces wait for a world.
  EXPECT_NE(v.WorldModels[0].DisplayList, 0);
  for (int k = 27; k <= 35; ++k) EXPECT_NE(v.WorldModels[k].DisplayList, 0) << k;
  for (int k = 1; k <= 26; ++k) EXPECT_EQ(v.WorldModels[k].DisplayList, 0) << k;
  EXPECT_EQ(v.WorldModels[36].DisplayList, 0);
  for (int h = 1; h <= 7; ++h) {
    // Indices 0 and 45 are samples; a gap between them would go unnoticed.
    EXPECT_NE(v.HeroModels[h][0].DisplayList, 0) << h;
    EXPECT_NE(v.HeroModels[h][45].DisplayList, 0) << h;
    EXPECT_NE(v.BallModels[h].DisplayList, 0) << h;
  }
  for (int u = 4; u <= 6; ++u) {
    EXPECT_NE(v.KolModels[u][0].DisplayList, 0) << u;
    EXPECT_NE(v.KolModels[u][19].DisplayList, 0) << u;
  }
  EXPECT_NE(v.KindModels[11].DisplayList, 0);
  EXPECT_NE(v.PhoneModelsB[10].DisplayList, 0);
  EXPECT_NE(v.DomeModel.DisplayList, 0);
  EXPECT_EQ(v.KolModels[4][1].TexturePath,
            ResolveDataPath(f.ExeDir, "gdata/textures/units/koln") + "/");

  // The hero's unit and the camera.
  EXPECT_EQ(w.UnitCount, 1);
  EXPECT_EQ(w.Units[1].Kind, 1);
  EXPECT_EQ(f.PlayerUnit, 1);
  EXPECT_EQ(w.Hero, 1);
  EXPECT_DOUBLE_EQ(w.CameraRot.x, -1.5);
  EXPECT_DOUBLE_EQ(w.CameraRot.y, M_PI);
  EXPECT_DOUBLE_EQ(w.CameraTarget.x, 6);
  EXPECT_DOUBLE_EQ(w.CameraTarget.y, 5);
  EXPECT_DOUBLE_EQ(w.CameraTarget.z, 6);

  // The seabed map was read.
  int nonZero = 0;
  // A height file that cannot be read leaves all heights 0, so a single other value proves the
  // read.
  for (const auto& column : f.Seabed)
    for (uint8_t h : column) nonZero += h != 0;
  EXPECT_GT(nonZero, 0);
}

} // namespace
