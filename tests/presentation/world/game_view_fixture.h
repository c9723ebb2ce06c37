#pragma once
// World drawing seen straight from above through an orthographic view, with display lists and
// textures made in code: each board cell covers 10 x 10 window pixels.

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <vector>

#include "../view_fixture.h"

// A black lid over the whole board at height y, drawn with the depth test: what lies below it
// is hidden.
inline void DrawBlackLid(float y) {
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glColor4f(0, 0, 0, 1);
  glBegin(GL_QUADS);
  glVertex3f(0, y, 0);
  glVertex3f(128, y, 0);
  glVertex3f(128, y, 128);
  glVertex3f(0, y, 128);
  glEnd();
}

class WorldDrawTest : public ViewTest {
protected:
  static constexpr int kX0 = 40, kZ0 = 40; // the view shows cells 40..79 by 40..69
  static constexpr int kCellPixels = 10;

  void SetUp() override {
    ViewTest::SetUp();
    if (HasFatalFailure()) return;
    TWorld& w = view->World();
    w.GameState = TGameState::Game;
    w.CameraPos = {60, 5, 60, 1};
    w.Units[view->Form.PlayerUnit].Pos = {60, 0.5f, 60};
    w.Params().DayColor = {1, 1, 1, 1};
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDepthFunc(GL_LEQUAL);
    Clear(0, 0, 0);
    TopDown();
  }

  void TearDown() override {
    for (GLuint list : lists_) glDeleteLists(list, 1);
    for (GLuint t : textures_) glDeleteTextures(1, &t);
    ViewTest::TearDown();
  }

  static void Clear(float r, float g, float b) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // Looking down -y: window x follows world x, window up follows -z; higher is nearer.
  void TopDown() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(kX0, kX0 + kWidth / kCellPixels, -(kZ0 + kHeight / kCellPixels), -kZ0, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90, 1, 0, 0);
  }

  // The window pixel at world (x, z).
  static std::array<int, 2> At(double x, double z) {
    return {static_cast<int>((x - kX0) * kCellPixels),
            static_cast<int>((kZ0 + kHeight / kCellPixels - z) * kCellPixels)};
  }
  std::array<int, 4> CellPixel(int x, int z) const {
    const auto p = At(x + 0.5, z + 0.5);
    return Pixel(p[0], p[1]);
  }

  // A flat, unlit, untextured square in model units that the model transform lays over one
  // cell (x offset x1..x2 cells), in a colour of its own or in the current one.
  int32_t SquareList(const float* colour = nullptr, float x1 = 0, float x2 = 1) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    if (colour) glColor4fv(colour);
    glBegin(GL_QUADS);
    glVertex3f(x1 * 200, -200, 0);
    glVertex3f(x2 * 200, -200, 0);
    glVertex3f(x2 * 200, 0, 0);
    glVertex3f(x1 * 200, 0, 0);
    glEnd();
    glEndList();
    lists_.push_back(list);
    return static_cast<int32_t>(list);
  }

  // RGBA texels, bottom row first, sampled nearest.
  int32_t MakeTexture(int width, int height, const std::vector<uint32_t>& texels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    textures_.push_back(t);
    return static_cast<int32_t>(t);
  }
  int32_t WhiteTexture() { return MakeTexture(1, 1, {0xffffffffu}); }

private:
  std::vector<GLuint> lists_;
  std::vector<GLuint> textures_;
};
