#include <GL/gl.h>

#include <cmath>
#include <limits>

#include "../view_fixture.h"
#include "game/level_fixture.h"
#include "presentation/screens/editor.h"

namespace {

constexpr int kF3 = 114;

class EditorViewTest : public ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    world().GameState = TGameState::LevelEditor;
  }
  TWorld& world() { return host.World(); }

  // A 1 x 1 texture of one colour.
  int32_t Plain(uint8_t r, uint8_t g, uint8_t b) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const uint8_t texel[4] = {r, g, b, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    return static_cast<int32_t>(name);
  }
  void Clear(float grey) {
    glClearColor(grey, grey, grey, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // A window pixel counted from the top left, as the overlay places it.
  std::array<int, 4> TopPixel(int x, int y) const { return Pixel(x, kHeight - 1 - y); }
};

// The first glyph of the cursor text covers (28, 10)-(47, 25) on a 400 x 300 window.
TEST_F(EditorViewTest, InfoTextShadowDarkensAndFillAdds) {
  view->FontRTexture = Plain(255, 255, 255);
  view->Font2Texture = Plain(0, 0, 0);
  Clear(1);
  DrawEditorInfo(*view);
  EXPECT_TRUE(ColourNear(TopPixel(36, 17), {128, 194, 219}, 3)); // 1 - (255, 122, 72) / 255 / 2
  EXPECT_TRUE(ColourNear(TopPixel(36, 40), {255, 255, 255}));

  view->Font2Texture = Plain(255, 255, 255);
  Clear(0);
  DrawEditorInfo(*view);
  EXPECT_TRUE(ColourNear(TopPixel(36, 17), {255, 192, 168}, 3)); // source colour squared
  EXPECT_TRUE(ColourNear(TopPixel(36, 40), {0, 0, 0}));
  EXPECT_EQ(host.Form().TextColorB, (std::array<uint8_t, 3>{255, 221, 207}));
}

// The world passes leave face culling on and the winding of the last model drawn; the overlay
// shows whatever they left.
TEST_F(EditorViewTest, InfoShowsTheChosenHerosPortraitWhateverCullingWasLeft) {
  world().Hero = 3;
  host.Form().Textures[Slot::Portraits + 3] = Plain(255, 0, 0);
  view->FontRTexture = Plain(0, 0, 0);
  view->Font2Texture = Plain(255, 255, 255);
  for (GLenum front : {GL_CCW, GL_CW}) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(front);
    Clear(0);
    DrawEditorInfo(*view);
    EXPECT_TRUE(ColourNear(TopPixel(15, 15), {255, 0, 0})) << front;
    EXPECT_TRUE(ColourNear(TopPixel(36, 17), {255, 192, 168}, 3)) << front;
  }
}

// A hero number from a damaged save must not read past the texture table.
TEST_F(EditorViewTest, UnknownHeroShowsAPlainSquare) {
  for (int32_t hero : {1000, -23, std::numeric_limits<int32_t>::max()}) {
    world().Hero = hero;
    Clear(0);
    DrawEditorInfo(*view);
    EXPECT_TRUE(ColourNear(TopPixel(15, 15), {255, 255, 255})) << hero;
  }
}

// With no world pass drawing anything yet, the frame is the white clear and the portrait, and the
// cursor lies on the far plane straight ahead of the camera.
TEST_F(EditorViewTest, ViewClearsWhiteAndPutsTheCursorUnderThePointer) {
  world().CameraPos = {30, 8, 40, 1};
  world().CameraRot = {0, 0, 0, 0}; // looking along +z
  world().Hero = 1;
  host.Form().Textures[Slot::Portraits + 1] = Plain(0, 0, 255);
  mouseX = kWidth / 2;
  mouseY = kHeight / 2;
  glFrontFace(GL_CW); // as the previous frame ended
  DrawEditorView(*view);
  EXPECT_TRUE(ColourNear(TopPixel(200, 150), {255, 255, 255}));
  EXPECT_TRUE(ColourNear(TopPixel(15, 15), {0, 0, 255}));
  const TVec4d c = host.Form().EditorCursor;
  EXPECT_NEAR(c.x, 30, 2);
  EXPECT_NEAR(c.y, 8, 2);
  EXPECT_GT(c.z, 200);
  GLint front = 0;
  glGetIntegerv(GL_FRONT_FACE, &front);
  EXPECT_EQ(front, GL_CW);
  EXPECT_EQ(view->Scene.Camera.Fov, 90);
  EXPECT_EQ(view->Scene.Camera.Position.z, 40);
}

TEST_F(EditorViewTest, CameraStepScrollsAtThePointersEdge) {
  world().CameraTarget = {30, 8, 40, 1};
  mouseX = 0;
  mouseY = 100;
  UpdateEditorCamera(*view);
  EXPECT_NEAR(world().CameraTarget.x, 30 - 0.57, 1e-12);
  view->MousePosition = nullptr; // no pointer: no edge
  UpdateEditorCamera(*view);
  EXPECT_NEAR(world().CameraTarget.x, 30 - 0.57, 1e-12);
}

TEST_F(EditorViewTest, KeysAndClicksWorkOnlyInTheEditor) {
  host.Form().EditorCursor = {12.5, 0, 7.5, 1};
  view->EditorTools.Open = true;
  EditorMouseDown(*view, TButton::Left);
  EditorKeyPress(*view, '5');
  EXPECT_EQ(world().Cell(12, 7).Height, 1);
  EXPECT_EQ(world().Cell(12, 7).Piece, 2);

  world().GameState = TGameState::Game;
  EditorMouseDown(*view, TButton::Left);
  EditorKeyPress(*view, 'x');
  EditorKeyDown(*view, kF3);
  EXPECT_EQ(world().Cell(12, 7).Height, 1);
  EXPECT_EQ(world().Cell(12, 7).Piece, 2);
  EXPECT_EQ(world().Level, 0);
}

TEST_F(EditorViewTest, F3StartsANewGame) {
  WriteLevel(host, 1, FlatLevel());
  EditorKeyDown(*view, 116); // the tool window's keys do nothing here
  EXPECT_EQ(world().GameState, TGameState::LevelEditor);
  EditorKeyDown(*view, kF3);
  EXPECT_EQ(world().GameState, TGameState::Game);
  EXPECT_EQ(world().Level, 1);
}

} // namespace
