/*
 * Runs the start-up steps over a folder of small generated textures and recognises each loaded
 * texture by the width GL reports for it. Other tests look at the random draws, missing files,
 * ending pictures, option flags, fixed GL state, the jingle and the blur buffer's size. Files,
 * settings and RandSeed have to be in place before the start-up call, since that is when they are
 * read. Tests that depend on the random sequence call LoadResources directly, right after seeding.
 */
#include <GL/gl.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/texture_files.h"
#include "game/random.h"
#include "presentation/startup.h"
#include "presentation/world/water.h"
#include "tools/writers/kvt_writer.h"
#include "view_fixture.h"

namespace {

// Start-up over a data folder made of a few small textures.
class StartupFilesTest : public ViewTest {
protected:
  // Writes a plain picture four rows high with three bytes a pixel. A failed ASSERT here leaves
  // only this helper: the test is marked as failed but runs on.
  void Texture(const std::string& relative, uint16_t width) {
    TKvtPicture picture;
    picture.Width = width;
    picture.Height = 4;
    picture.Type = 1;
    picture.Pixels.assign(size_t(width) * 4 * 3, 200);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodeKvt(picture, bytes));
    host.WriteFile("gdata/textures/" + relative, bytes);
  }

  // Reads the width of mipmap level 0 and leaves the texture bound, so the caller's earlier
  // binding is lost.
  static int WidthOf(int32_t texture) {
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
  }
};

TEST_F(StartupFilesTest, LowTextureQualityHalvesAllButTheFontsAndTheLoadingPicture) {
  for (const char* name : {"int/Loading.kvt", "int/font1.kvt", "int/font2.kvt", "int/fontr.kvt",
                           "int/Newgame.kvt", "int/y.kvt", "effects/glow.kvt"})
    Texture(name, 8);
  // At quality 0 a width of 8 comes back as 4, except for the loading picture and the three fonts.
  host.Form().Settings.Texquality = 0;
  ddrawInitialize(*view);
  TView& v = *view;
  EXPECT_EQ(WidthOf(v.LoadingTexture), 8);
  EXPECT_EQ(WidthOf(v.Font1Texture), 8);
  EXPECT_EQ(WidthOf(v.Font2Texture), 8);
  EXPECT_EQ(WidthOf(v.FontRTexture), 8);
  EXPECT_EQ(WidthOf(v.NewGameTexture), 4);
  EXPECT_EQ(WidthOf(host.Form().Textures[Slot::BonusSheets]), 4);
  EXPECT_EQ(WidthOf(host.Form().Textures[Slot::Glow]), 4);
}

TEST_F(StartupFilesTest, FullTextureQualityKeepsEveryWidth) {
  Texture("int/Newgame.kvt", 8);
  host.Form().Settings.Texquality = 1;
  ddrawInitialize(*view);
  EXPECT_EQ(WidthOf(view->NewGameTexture), 8);
}

// Each shadow folder is drawn on its own; the width of the picture names its folder here.
TEST_F(StartupFilesTest, TheTwoShadowsComeFromIndependentFolders) {
  // Folder n holds pictures 1 << n wide, so the widths 2, 4, 8, 16 and 32 stand for folders 1 to
  // 5.
  for (int n = 1; n <= 5; ++n) {
    Texture("Vorli/" + std::to_string(n) + "/Shadow.kvt", uint16_t(1 << n));
    Texture("Vorli/" + std::to_string(n) + "/Ballsa.kvt", uint16_t(1 << n));
  }
  host.Form().Settings.Texquality = 1;
  std::set<std::pair<int, int>> seen;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    // RandSeed is shared by all draws, so setting it just before the load makes each round
    // repeatable.
    RandSeed = seed;
    LoadResources(*view);
    const int shadow = WidthOf(host.Form().Textures[Slot::Shadow]);
    const int blob = WidthOf(host.Form().Textures[Slot::BlobShadow]);
    // A picture that was not loaded would not have a width between 2 and 32.
    EXPECT_TRUE(shadow >= 2 && shadow <= 32 && blob >= 2 && blob <= 32);
    seen.insert({shadow, blob});
  }
  // One pair of unequal widths proves that the two folders do not come from a single draw; more
  // than two distinct pairs show that the choice varies with the seed.
  bool differ = false;
  for (const auto& [shadow, blob] : seen) differ = differ || shadow != blob;
  EXPECT_TRUE(differ);
  EXPECT_GT(seen.size(), 2u);
}

// The water start draws strength, y and x for each of its 500 drops; the two shadow folders
// are the next two draws.
TEST_F(StartupFilesTest, WaterStartAndShadowFoldersDrawInTheirOrder) {
  for (int n = 1; n <= 5; ++n) {
    Texture("Vorli/" + std::to_string(n) + "/Shadow.kvt", uint16_t(1 << n));
    Texture("Vorli/" + std::to_string(n) + "/Ballsa.kvt", uint16_t(1 << n));
  }
  host.Form().Settings.Texquality = 1;
  auto expected = std::make_unique<TWaterField>();
  // The last seed lies above the signed 32-bit range, so it must be handled as unsigned.
  for (uint32_t seed : {7u, 12345u, 4000000000u}) {
    RandSeed = seed;
    // Replays by hand the draws LoadResources is expected to make from the same seed. One draw
    // more, less or in another place would shift all later ones, so both the water and the folders
    // would differ.
    InitWater(*expected);
    for (int i = 0; i < 500; ++i) {
      // Each draw has its own statement because C++ does not fix the order in which the arguments
      // of one call are evaluated. The positions run from 7 to 310 for y and from 7 to 70 for x.
      const int32_t strength = Random(7);
      const int32_t y = Random(304) + 7;
      const int32_t x = Random(64) + 7;
      AddRipple(*expected, x, y, 2, strength);
      StepWater(*expected);
    }
    // These updates stand between the last drop and the folder draws, as in the start-up itself,
    // and bring the expected water to its final state.
    for (int i = 0; i < 56; ++i) UpdateWater(*expected, 1.0f);
    // A draw of 0 to 4 names folder 1 to 5: a draw of 2 means folder 3, whose picture is 1 << 3 =
    // 8 wide.
    const int shadow = 1 << (Random(5) + 1);
    const int blob = 1 << (Random(5) + 1);

    // Back to the same seed, so that LoadResources begins where the replay began.
    RandSeed = seed;
    LoadResources(*view);
    const TWaterField& water = view->Water;
    // Compared byte by byte, without a tolerance: the same steps must run in the same order.
    EXPECT_EQ(std::memcmp(&water.Heights, &expected->Heights, sizeof water.Heights), 0) << seed;
    EXPECT_EQ(std::memcmp(&water.Normals, &expected->Normals, sizeof water.Normals), 0) << seed;
    EXPECT_EQ(water.CurBuffer, expected->CurBuffer) << seed;
    EXPECT_EQ(WidthOf(host.Form().Textures[Slot::Shadow]), shadow) << seed;
    EXPECT_EQ(WidthOf(host.Form().Textures[Slot::BlobShadow]), blob) << seed;
  }
}

// Nothing on disk: every picture stays 0 and the front end still starts.
TEST_F(StartupFilesTest, MissingFilesLeaveEverythingEmpty) {
  ddrawInitialize(*view);
  TView& v = *view;
  EXPECT_EQ(v.LoadingTexture, 0);
  EXPECT_EQ(v.LogoTexture, 0);
  for (int slot = 0; slot < Slot::Blur; ++slot) EXPECT_EQ(host.Form().Textures[slot], 0) << slot;
  // The two blur textures are not read from files, so they exist even in an empty folder.
  EXPECT_NE(host.Form().Textures[Slot::Blur], 0);
  EXPECT_NE(host.Form().Textures[Slot::Blur + 1], 0);
  EXPECT_EQ(v.HeroModels[1][0].DisplayList, 0);
  for (const auto& column : host.Form().Seabed)
    for (uint8_t h : column) EXPECT_EQ(h, 0);
  EXPECT_EQ(host.World().GameState, 2);
  EXPECT_EQ(host.World().UnitCount, 1);
}

// Only level 0 of the blur textures is ever copied into: drawn smaller than itself, each must
// still show the frame copied there, not its black mipmaps.
TEST_F(StartupFilesTest, BlurTexturesShowTheCopiedFrameAlsoWhenDrawnSmaller) {
  ddrawInitialize(*view);
  TView& v = *view;
  v.Scene.Camera.Fov = 90;
  v.Scene.Camera.ApplyProjection(v.Scene.Width, v.Scene.Height);
  glLoadIdentity();
  // Everything that could hide or tint the quad is turned off; with white as the current colour
  // the texture shows unchanged.
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_TEXTURE_2D);
  glColor4f(1, 1, 1, 1);
  for (int slot : {Slot::Blur, Slot::Blur + 1}) {
    // White is copied into the texture and the window is then cleared to black, so any white seen
    // afterwards must come from the texture.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(host.Form().Textures[slot]));
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, v.BlurW, v.BlurH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // A quarter of the size makes GL shrink the texture, which is when mipmaps would be used. For
    // a 256 x 128 buffer the quad is 64 x 32 at the top left; pixels are read with y from the
    // bottom, so its centre is (32, 284).
    v.Scene.DrawQuadPixels(0, 0, v.BlurW / 4, v.BlurH / 4);
    EXPECT_TRUE(ColourNear(Pixel(v.BlurW / 8, kHeight - v.BlurH / 8), {255, 255, 255})) << slot;
  }
}

TEST_F(StartupFilesTest, EndingPicturesGoToTheirOwnFields) {
  Texture("int/end.kvt", 8);
  const std::string file = (host.Dir() / "gdata/textures/int/end.kvt").string();
  TView& v = *view;
  // Number 1 must fill End2Texture and nothing else. Numbers 2 and 0 then fill the other two
  // fields between them.
  LoadEndingPicture(v, 1, file);
  EXPECT_EQ(v.EndTexture, 0);
  EXPECT_NE(v.End2Texture, 0);
  EXPECT_EQ(v.TheEndTexture, 0);
  LoadEndingPicture(v, 2, file);
  LoadEndingPicture(v, 0, file);
  EXPECT_NE(v.EndTexture, 0);
  EXPECT_NE(v.TheEndTexture, 0);
  LoadEndingPicture(v, 3, file); // no such picture: ignored
  LoadEndingPicture(v, -1, file);
}

TEST_F(StartupFilesTest, TheBlurBufferFollowsTheDisplayWidth) {
  InitGraphics(*view);
  EXPECT_EQ(view->ScreenWidth, kWidth);
  // 400 is no listed width, and 1024 x 512 would reach past a 400 x 300 display.
  EXPECT_EQ(view->BlurW, 256);
  EXPECT_EQ(view->BlurH, 128);
}

// Only an option value of 1 turns its flag on; the wav music graph opens only beside the jingle.
struct TOptionCase {
  // The option value and whether the jingle file exists go in; the expected flag and the expected
  // count of opened wav graphs come out.
  int32_t Value;
  bool Jingle;
  uint8_t Flag;
  int WavOpens;
};

void PrintTo(const TOptionCase& c, std::ostream* os) {
  *os << "options " << c.Value << (c.Jingle ? ", jingle" : ", no jingle");
}

class InitGraphicsTest : public StartupFilesTest,
                         public ::testing::WithParamInterface<TOptionCase> {};

TEST_P(InitGraphicsTest, CopiesTheOptionsAndFixesTheGlState) {
  const TOptionCase& c = GetParam();
  Tvform& f = host.Form();
  // All four options get the same value, so one case checks four flags.
  f.Settings.Motblur = f.Settings.Smoothing = f.Settings.Plamusic = f.Settings.Plasound = c.Value;
  // A single zero byte will do, since the test needs the file only to be found.
  if (c.Jingle) host.WriteFile("gdata/music/Brisk.wav", {0});
  // Starting values that show what is reset: WavPlays returns to 0 only when the wav graph was
  // opened and otherwise keeps its 5, while both effect counts are cleared in every case.
  f.WavPlays = 5;
  host.World().Effects.Count = 3;
  host.World().Flares.Count = 2;
  // Set to something other than the expected state, so the checks below prove that InitGraphics
  // changed it.
  glDisable(GL_LINE_SMOOTH);
  glDepthFunc(GL_LESS);
  InitGraphics(*view);
  EXPECT_EQ(f.MotionBlurOn, c.Flag);
  EXPECT_EQ(f.SmoothPasses, c.Flag);
  EXPECT_EQ(f.MusicOn, c.Flag);
  EXPECT_EQ(f.SoundOn, c.Flag);
  EXPECT_EQ(host.Audio.WavOpens, c.WavOpens);
  EXPECT_EQ(f.WavPlays, c.WavOpens == 1 ? 0 : 5);
  EXPECT_EQ(host.World().Effects.Count, 0);
  EXPECT_EQ(host.World().Flares.Count, 0);
  EXPECT_EQ(TextureMinFilter, GL_LINEAR_MIPMAP_NEAREST);
  EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
  GLint depth = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &depth);
  EXPECT_EQ(depth, GL_LEQUAL);
  // GL refuses sphere mapping for R, so only S and T show it.
  for (GLenum coord : {GL_S, GL_T}) {
    GLint mode = 0;
    glGetTexGeniv(coord, GL_TEXTURE_GEN_MODE, &mode);
    EXPECT_EQ(mode, GL_SPHERE_MAP) << coord;
  }
  // The sphere mapping mode is only prepared; generating the coordinates stays off.
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
}

// The value 2 shows that being non-zero is not enough to turn a flag on.
INSTANTIATE_TEST_SUITE_P(Options, InitGraphicsTest,
                         ::testing::Values(TOptionCase{1, true, 1, 1}, TOptionCase{1, false, 1, 0},
                                           TOptionCase{0, true, 0, 0}, TOptionCase{2, true, 0, 0}));

// The maker's jingle starts with the logo when music is on, from an ogg file as well.
TEST_F(StartupFilesTest, TheJinglePlaysWithTheLogoOnlyWhenMusicIsOn) {
  // An ogg jingle is played as a stream, so it appears in StreamTracks and the wav graph is not
  // opened.
  host.WriteFile("gdata/music/Brisk.ogg", {0});
  host.Form().Settings.Plamusic = 0;
  ddrawInitialize(*view);
  EXPECT_TRUE(host.Audio.StreamTracks.empty());
  host.Form().Settings.Plamusic = 1;
  // The first start added no track, so the one found now belongs to this second start.
  ddrawInitialize(*view);
  ASSERT_EQ(host.Audio.StreamTracks.size(), 1u);
  EXPECT_NE(host.Audio.StreamTracks[0].find("Brisk.ogg"), std::string::npos);
  EXPECT_EQ(host.Audio.WavOpens, 0);
}

// The display size, then the blur buffer size expected for it.
struct TBlurCase {
  int32_t DisplayWidth, DisplayHeight, Width, Height;
};

void PrintTo(const TBlurCase& c, std::ostream* os) {
  *os << "display " << c.DisplayWidth << "x" << c.DisplayHeight;
}

class BlurSizeTest : public ::testing::TestWithParam<TBlurCase> {};

// The width picks the size; a size that would reach past the display gives way to the largest
// one that fits.
TEST_P(BlurSizeTest, ByDisplayWidthWithinTheDisplay) {
  const TBlurCase& c = GetParam();
  const TBlurSize size = BlurSizeFor(c.DisplayWidth, c.DisplayHeight);
  EXPECT_EQ(size.Width, c.Width) << c.DisplayWidth << " x " << c.DisplayHeight;
  EXPECT_EQ(size.Height, c.Height) << c.DisplayWidth << " x " << c.DisplayHeight;
}

// At 800 x 600 the size is 512 x 512, but at 800 x 480 that is too high and 512 x 256 is taken. At
// 960 x 540 the result is 512 x 512, because 1024 would be too wide. Spare room alone does not
// enlarge the buffer: 1280 x 1024 still gets 1024 x 512. The smallest size, 256 x 128, is also the
// answer when nothing fits, as at 200 x 150 or 0 x 0.
INSTANTIATE_TEST_SUITE_P(
    Displays, BlurSizeTest,
    ::testing::Values(TBlurCase{320, 240, 256, 128}, TBlurCase{512, 384, 512, 256},
                      TBlurCase{640, 480, 512, 256}, TBlurCase{800, 600, 512, 512},
                      TBlurCase{1024, 768, 1024, 512}, TBlurCase{1152, 864, 1024, 512},
                      TBlurCase{1600, 1200, 1024, 1024}, TBlurCase{1280, 1024, 1024, 512},
                      TBlurCase{1920, 1080, 1024, 512}, TBlurCase{1600, 900, 1024, 512},
                      TBlurCase{800, 480, 512, 256}, TBlurCase{960, 540, 512, 512},
                      TBlurCase{200, 150, 256, 128}, TBlurCase{0, 0, 256, 128}));

} // namespace
