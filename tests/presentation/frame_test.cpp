/*
 * Draws whole frames and single drawing steps in an OpenGL window, then reads back pixels and GL
 * state. The fixture supplies blur textures and a game view of one flat colour, so the expected
 * pixels follow from the blend weights by plain arithmetic. Options, textures and world state have
 * to be set before DrawFrame, which takes blur and smoothing from them and flips BlurFlip when it
 * uses the blur textures. The last test opens windows of its own in other sizes.
 */
#include <GL/gl.h>

#include <SDL.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "presentation/draw_helpers.h"
#include "presentation/frame.h"
#include "presentation/startup.h"
#include "view_fixture.h"

namespace {

// A texture of one colour, sampled without mipmaps.
int32_t SolidTexture(int width, int height, std::array<uint8_t, 3> rgb) {
  std::vector<uint8_t> texels;
  for (int i = 0; i < width * height; ++i) texels.insert(texels.end(), rgb.begin(), rgb.end());
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // The default minifying filter expects mipmaps; with only level 0 loaded the texture would be
  // incomplete and its colour would not show.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Texels are packed at 3 bytes each. With the default alignment of 4, a row of 2 texels (6
  // bytes) would be read as 8, shifting the colours and running past the end of the vector.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
  return static_cast<int32_t>(id);
}

void Clear(float r, float g, float b) {
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::array<GLint, 4> Viewport() {
  std::array<GLint, 4> vp{};
  glGetIntegerv(GL_VIEWPORT, vp.data());
  return vp;
}

class FrameTest : public ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    // Smaller than the 400 x 300 window, so a reduced picture that was not stretched back would
    // miss the pixels checked near the far corner.
    view->BlurW = 256;
    view->BlurH = 128;
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
  }
  // The two blur textures, the first of one colour.
  void BlurTextures(std::array<uint8_t, 3> first) {
    host.Form().Textures[Slot::Blur] = SolidTexture(view->BlurW, view->BlurH, first);
    host.Form().Textures[Slot::Blur + 1] = SolidTexture(view->BlurW, view->BlurH, {0, 0, 0});
  }
  void GameFrame() {
    // Blur and smoothing apply in this state; the test for states 2 and 3 expects full-size frames
    // without them.
    host.World().GameState = 1;
    DrawFrame(*view);
  }
  // The game view shows nothing but its sky: world 7 draws it untinted, and a finished game
  // draws no HUD.
  void GameViewShows(std::array<uint8_t, 3> rgb) {
    host.World().Params().WorldNumber = 7;
    host.World().GameOver = 1;
    host.Form().Textures[Slot::Sky] = SolidTexture(4, 4, rgb);
  }
  static constexpr std::array<GLint, 4> kFull = {0, 0, kWidth, kHeight};
};

TEST_F(FrameTest, FadeQuadCoversTheScreenByItsAlpha) {
  struct {
    float Alpha;
    // Red is laid over blue by its alpha, which is limited to 0..1: 0.5 gives 0.5 * 255 = 128 in
    // both channels, -0.5 leaves the blue, 1.7 is full red.
    std::array<int, 3> Expected;
  } cases[] = {{0, {0, 0, 255}}, {-0.5f, {0, 0, 255}}, {0.5f, {128, 0, 128}}, {1.7f, {255, 0, 0}}};
  for (const auto& c : cases) {
    Clear(0, 0, 1);
    glEnable(GL_BLEND);
    host.World().FadeColor = {1, 0, 0, c.Alpha};
    DrawFade(*view);
    EXPECT_TRUE(ColourNear(Pixel(200, 150), c.Expected)) << c.Alpha;
    EXPECT_TRUE(ColourNear(Pixel(2, 297), c.Expected)) << c.Alpha;
  }
}

TEST_F(FrameTest, BackdropIsTintedByTheDayColourExceptInWorldSeven) {
  // White, so the pixel read back is the tint itself.
  host.Form().Textures[Slot::Sky] = SolidTexture(2, 2, {255, 255, 255});
  TLevelParams& level = host.World().Params();
  level.DayColor = {0.4f, 0.2f, 1.0f, 1};
  struct {
    int32_t World;
    std::array<int, 3> Expected;
  } cases[] = {{1, {153, 77, 255}}, {7, {255, 255, 255}}};
  for (const auto& c : cases) {
    Clear(0, 0, 0);
    level.WorldNumber = c.World;
    DrawBackdrop(*view);
    EXPECT_TRUE(ColourNear(Pixel(100, 100), c.Expected)) << c.World;
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint front = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(front, GL_CW);
    // DrawBackdrop has switched depth testing on; the next round should start as SetUp left it.
    glDisable(GL_DEPTH_TEST);
  }
}

TEST_F(FrameTest, LoadingPictureIsWhiteOrBlack) {
  view->LoadingTexture = SolidTexture(2, 2, {200, 100, 50});
  // Green is in neither expected result, so a spot the picture did not cover would stand out.
  Clear(0, 1, 0);
  DrawLoadingPicture(*view, 1);
  EXPECT_TRUE(ColourNear(Pixel(5, 5), {200, 100, 50}));
  EXPECT_TRUE(ColourNear(Pixel(395, 295), {200, 100, 50}));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  Clear(0, 1, 0);
  DrawLoadingPicture(*view, 0);
  EXPECT_TRUE(ColourNear(Pixel(200, 150), {0, 0, 0}));
}

TEST_F(FrameTest, ResetCameraPutsTheScreenSpaceViewBack) {
  // The camera values and the fog set here differ from what the reset must leave, so stale ones
  // would show. The rotation is the exception: it is not zeroed but taken from the world's
  // CameraRot.
  host.World().CameraRot = {-1.5, 3, 0.25, 0};
  view->Scene.Camera.LookMode = 0;
  view->Scene.Camera.Fov = 40;
  view->Scene.Camera.Position = {5, 6, 7, 1};
  view->Scene.Fog.Enabled = 1;
  glEnable(GL_FOG);
  ResetCamera(*view);
  const TKVOGL_Camera& camera = view->Scene.Camera;
  EXPECT_EQ(camera.LookMode, 1);
  EXPECT_EQ(camera.Fov, 90);
  EXPECT_EQ(camera.Position.x, 0);
  EXPECT_EQ(camera.Position.z, 0);
  EXPECT_EQ(camera.Rotation.x, -1.5);
  EXPECT_EQ(camera.Rotation.y, 3);
  EXPECT_EQ(camera.Rotation.z, 0.25);
  EXPECT_FALSE(glIsEnabled(GL_FOG));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  GLint front = 0;
  glGetIntegerv(GL_FRONT_FACE, &front);
  EXPECT_EQ(front, GL_CW);
  GLdouble projection[16];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  // At 90 degrees the vertical scale is 1 / tan(45) = 1; the horizontal one is divided by the
  // aspect 400 / 300, which gives 0.75.
  EXPECT_NEAR(projection[0], 300.0 / 400.0, 1e-6);
  EXPECT_NEAR(projection[5], 1.0, 1e-6);
}

// Outside the game nothing is blurred, whatever the options say.
TEST_F(FrameTest, FrontEndAndEditorFramesStayFullSize) {
  host.Form().MotionBlurOn = 1;
  host.Form().BlurActive = 1;
  host.Form().SmoothPasses = 1;
  BlurTextures({255, 0, 0});
  for (int32_t state : {2, 3}) {
    Clear(0, 0, 1);
    host.World().GameState = state;
    DrawFrame(*view);
    EXPECT_EQ(Viewport(), kFull) << state;
    // A stored composite would have flipped this, so 0 shows that the blur path was not taken.
    EXPECT_EQ(host.Form().BlurFlip, 0);
  }
}

TEST_F(FrameTest, MotionBlurWantsTheBoostToo) {
  host.Form().MotionBlurOn = 1;
  // The option is on but the boost is off, so the frame must come out as plain sky, without any of
  // the red in the blur texture.
  host.Form().BlurActive = 0;
  BlurTextures({255, 0, 0});
  GameViewShows({0, 0, 255});
  GameFrame();
  EXPECT_EQ(Viewport(), kFull);
  EXPECT_TRUE(ColourNear(Pixel(390, 290), {0, 0, 255}));
  EXPECT_EQ(host.Form().BlurFlip, 0);
}

// The previous composite weighs 0.61 against 0.39 of the new frame, and the two textures swap.
TEST_F(FrameTest, MotionBlurMixesThePreviousCompositeIntoEachFrame) {
  host.Form().MotionBlurOn = 1;
  host.Form().BlurActive = 1;
  BlurTextures({255, 0, 0}); // slot 72: the previous composite while BlurFlip is 0
  GameViewShows({0, 0, 255});
  GameFrame();
  EXPECT_EQ(host.Form().BlurFlip, 1);
  EXPECT_EQ(Viewport(), kFull);
  // 0.61 * 255 = 156 of the old red and 0.39 * 255 = 99 of the new blue.
  EXPECT_TRUE(ColourNear(Pixel(390, 290), {156, 0, 99}, 3));
  EXPECT_TRUE(ColourNear(Pixel(5, 5), {156, 0, 99}, 3));

  GameViewShows({0, 255, 0});
  GameFrame();
  EXPECT_EQ(host.Form().BlurFlip, 0);
  // The first composite is mixed in, not the first plain frame: 0.61 * 156 = 95 red and 0.61 * 99
  // = 60 blue remain under 0.39 * 255 = 99 green. A plain frame would have left no red.
  EXPECT_TRUE(ColourNear(Pixel(200, 150), {95, 99, 60}, 4));
}

// A flat picture keeps its colour through the blur pass and gains 4 % from the glow pass, also
// when the last material drawn left the decal mode (which would make it 40 %).
TEST_F(FrameTest, SmoothingDrawsReducedThenStretchesTheSmoothedPicture) {
  host.Form().SmoothPasses = 1;
  BlurTextures({0, 0, 0});
  GameViewShows({100, 0, 200});
  for (GLint mode : {GL_MODULATE, GL_DECAL}) {
    // The round before left this at 1; both modes should start from the same texture.
    host.Form().BlurFlip = 0;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
    GameFrame();
    EXPECT_EQ(Viewport(), kFull);
    EXPECT_EQ(host.Form().BlurFlip, 1);
    // 100 * 1.04 = 104 and 200 * 1.04 = 208.
    EXPECT_TRUE(ColourNear(Pixel(200, 150), {104, 0, 208}, 3)) << mode;
    EXPECT_TRUE(ColourNear(Pixel(395, 295), {104, 0, 208}, 3)) << mode;
  }
}

// The blur pass spreads a hard edge over neighbouring pixels.
TEST_F(FrameTest, TheSmoothingBlurPassSoftensAnEdge) {
  host.Form().Textures[Slot::Blur] = SolidTexture(view->BlurW, view->BlurH, {0, 0, 0});
  glViewport(0, 0, view->BlurW, view->BlurH);
  Clear(0, 0, 0);
  glEnable(GL_SCISSOR_TEST);
  // glClear ignores the viewport but obeys the scissor box, so only columns 0 to 63 turn white.
  glScissor(0, 0, 64, view->BlurH); // white left part of the reduced picture
  Clear(1, 1, 1);
  glDisable(GL_SCISSOR_TEST);
  ResetCamera(*view);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(host.Form().Textures[Slot::Blur]));
  glEnable(GL_TEXTURE_2D);
  // Has to follow ResetCamera, which enables culling and makes clockwise faces the front; set
  // earlier, this would be overwritten.
  glFrontFace(GL_CCW);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_LIGHTING);
  glLoadIdentity();
  SmoothPass(*view, 0);
  // Column 32 lies deep in the white, 64 is the first black one, and 100 is far enough away that
  // the blur must not reach it.
  const int inside = Pixel(32, 64)[0], edge = Pixel(64, 64)[0], outside = Pixel(100, 64)[0];
  EXPECT_GT(inside, 240);
  EXPECT_GT(edge, 10);
  EXPECT_LT(edge, 245);
  EXPECT_LT(outside, 10);
}

TEST_F(FrameTest, BlurAndSmoothingTogetherStretchOnce) {
  host.Form().MotionBlurOn = 1;
  host.Form().BlurActive = 1;
  host.Form().SmoothPasses = 1;
  BlurTextures({200, 0, 0});
  GameViewShows({0, 0, 200});
  GameFrame();
  EXPECT_EQ(Viewport(), kFull);
  EXPECT_EQ(host.Form().BlurFlip, 1); // once per frame
  // 0.61 x 200 red + 0.39 x 200 blue, then the glow's 4 %.
  EXPECT_TRUE(ColourNear(Pixel(395, 295), {127, 0, 81}, 4));
  EXPECT_TRUE(ColourNear(Pixel(5, 5), {127, 0, 81}, 4));
}

// With both effects each boost frame mixes in the previous frame's final picture, whatever
// BlurFlip the smoothing-only frames before the boost left: a steady scene settles at
// c = 1.04 (0.61 c + 0.39 s), a little lower for the rounding of each 8-bit pass.
TEST_F(FrameTest, BlurWithSmoothingMixesThePreviousFinalPictureFromAnyStart) {
  GameViewShows({0, 0, 200});
  // The formula above solved for c with s = 200: 81.12 / (1 - 0.6344) is about 221.9, rounded to
  // 222.
  const int settled = static_cast<int>(200 * 1.04 * 0.39 / (1 - 1.04 * 0.61) + 0.5);
  for (int before : {0, 1, 2, 3}) {
    host.Form().BlurFlip = 0;
    host.Form().MotionBlurOn = 1;
    host.Form().BlurActive = 0;
    host.Form().SmoothPasses = 1;
    BlurTextures({0, 0, 0});
    // Zero to three smoothing-only frames let the boost begin with BlurFlip at either value.
    for (int k = 0; k < before; ++k) GameFrame();
    host.Form().BlurActive = 1;
    // Each frame shrinks the distance to the settled colour to 1.04 * 0.61 = 0.634 of what it was.
    // After 20 frames about 0.0001 of it is left, less than one colour step.
    for (int k = 0; k < 20; ++k) {
      const uint8_t flip = host.Form().BlurFlip;
      GameFrame();
      // One swap per frame. A second would cancel the first, and the next frame would mix in the
      // wrong texture.
      EXPECT_EQ(host.Form().BlurFlip, flip ^ 1) << before << " " << k;
    }
    EXPECT_TRUE(ColourNear(Pixel(200, 150), {0, 0, settled}, 6)) << before;
    EXPECT_TRUE(ColourNear(Pixel(395, 295), {0, 0, settled}, 6)) << before;
  }
}

// A display whose width alone would pick a blur buffer taller than itself: the smoothed frame
// still fills the whole screen with the picture.
TEST(FrameBlurBufferTest, SmoothedFrameFillsDisplaysSmallerThanTheWidthsBuffer) {
  for (auto [width, height] : {std::pair{1600, 900}, std::pair{800, 480}}) {
    THeadlessHost host;
    TGameWindow window;
    std::string error;
    ASSERT_TRUE(OpenGameWindow({width, height, false, true}, window, error)) << error;
    {
      // The inner block ends the view before CloseGameWindow takes down the window it draws in.
      TView view(host.Form());
      view.Window = &window;
      // Needs view.Window, and settles the scene and blur sizes, so the blur textures can only be
      // made after it.
      InitGraphics(view);
      ASSERT_EQ(view.Scene.Width, width);
      EXPECT_LE(view.BlurH, height);
      host.Form().Textures[Slot::Blur] = SolidTexture(view.BlurW, view.BlurH, {0, 0, 0});
      host.Form().Textures[Slot::Blur + 1] = SolidTexture(view.BlurW, view.BlurH, {0, 0, 0});
      host.World().Params().WorldNumber = 7;
      host.World().GameOver = 1;
      host.Form().Textures[Slot::Sky] = SolidTexture(4, 4, {100, 0, 200});
      host.Form().SmoothPasses = 1;
      host.World().GameState = 1;
      DrawFrame(view);
      // The centre and three corners: a picture stretched too little would leave at least one of
      // them uncovered.
      for (auto [x, y] : {std::pair{width / 2, height / 2}, std::pair{5, height - 3},
                          std::pair{width - 5, height - 3}, std::pair{5, 2}})
        EXPECT_TRUE(ColourNear(ReadPixel(x, y), {104, 0, 208}, 3))
            << width << " x " << height << " at " << x << ", " << y;
    }
    CloseGameWindow(window);
  }
  // Once, after both rounds, since the second opens a window again.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
