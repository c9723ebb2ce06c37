/*
 * Runs the scene code against a live OpenGL context and checks what it leaves there: matrices,
 * light and fog state, enabled arrays and pixels read back from the window. Apart from the first
 * test, which has no context, the tests use a fixture whose scene has already been through InitGL.
 * They change a field of the scene, call the matching apply or draw method and read the state back
 * from OpenGL. OpenGL state carries over from one call to the next, so a test that depends on the
 * modelview matrix loads that matrix itself first.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/screen_quads.h"
#include "engine/texture_cache.h"
#include "gl_scene_fixture.h"
#include "support/named_case.h"

namespace {

// The array is column-major: element 4 * column + row, so a translation stands in elements 12 to
// 14.
std::array<double, 16> Matrix(GLenum which) {
  std::array<double, 16> m{};
  glGetDoublev(which, m.data());
  return m;
}

// The point p (w = 1) through a column-major GL matrix.
std::array<double, 3> Transform(const std::array<double, 16>& m, double x, double y, double z) {
  // There is no division by w, so this suits modelview matrices, whose last row is 0 0 0 1, and
  // not a perspective projection.
  return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
          m[2] * x + m[6] * y + m[10] * z + m[14]};
}

// OpenGL returns a light's position in eye coordinates, as transformed by the modelview matrix in
// force when it was set.
std::array<float, 4> LightValue(GLenum light, GLenum what) {
  std::array<float, 4> v{};
  glGetLightfv(light, what, v.data());
  return v;
}

TEST(SceneWithoutContext, InitGLReportsFailure) {
  TKVOGL_Scene scene;
  TGameWindow none;
  EXPECT_FALSE(scene.InitGL(none, 0.1, 250));
  // A failed InitGL must not leave the scene pointing at the window it was given.
  EXPECT_EQ(scene.Window, nullptr);
}

using SceneInit = GlScene;

TEST_F(SceneInit, SetsProjectionLightsFogAndClientArrays) {
  EXPECT_EQ(scene.Width, kWidth);
  EXPECT_EQ(scene.Height, kHeight);
  EXPECT_DOUBLE_EQ(scene.Aspect, 4.0 / 3.0);
  EXPECT_DOUBLE_EQ(scene.Camera.Aspect, 4.0 / 3.0);

  // gluPerspective(90, 4/3, 0.1, 250).
  const auto p = Matrix(GL_PROJECTION_MATRIX);
  // Half of 90 degrees has cotangent 1, which is p[5]; p[0] is that divided by the aspect, 1 / (4
  // / 3) = 0.75.
  EXPECT_NEAR(p[0], 0.75, 1e-6);
  EXPECT_NEAR(p[5], 1.0, 1e-6);
  EXPECT_NEAR(p[10], (250 + 0.1) / (0.1 - 250), 1e-6);
  EXPECT_NEAR(p[11], -1.0, 1e-6);
  EXPECT_NEAR(p[14], 2 * 250 * 0.1 / (0.1 - 250), 1e-6);
  GLint mode = 0, viewport[4] = {};
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(mode, GL_MODELVIEW);
  EXPECT_EQ(viewport[2], kWidth);
  EXPECT_EQ(viewport[3], kHeight);
  EXPECT_EQ(Matrix(GL_MODELVIEW_MATRIX)[0], 1.0);

  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
  // These equal the plain light positions only because the modelview matrix was the identity when
  // they were set.
  EXPECT_EQ(LightValue(GL_LIGHT0, GL_POSITION), (std::array<float, 4>{0, 1, 0, 1}));
  EXPECT_EQ(LightValue(GL_LIGHT0, GL_AMBIENT), (std::array<float, 4>{0, 0, 0, 1}));
  EXPECT_EQ(LightValue(GL_LIGHT1, GL_POSITION), (std::array<float, 4>{0, 0.016f, 0, 1}));
  EXPECT_EQ(LightValue(GL_LIGHT1, GL_AMBIENT), (std::array<float, 4>{1, 1, 1, 1}));
  EXPECT_EQ(LightValue(GL_LIGHT1, GL_DIFFUSE), (std::array<float, 4>{0.7f, 0.7f, 0.7f, 1}));

  // Fog is fully configured but left off. GL_EXP uses the density alone; the start and end
  // distances matter for linear fog.
  EXPECT_FALSE(glIsEnabled(GL_FOG));
  GLint fogMode = 0, fogHint = 0;
  glGetIntegerv(GL_FOG_MODE, &fogMode);
  glGetIntegerv(GL_FOG_HINT, &fogHint);
  EXPECT_EQ(fogMode, GL_EXP);
  EXPECT_EQ(fogHint, GL_NICEST);
  GLfloat density = 0, start = 0, end = 0;
  glGetFloatv(GL_FOG_DENSITY, &density);
  glGetFloatv(GL_FOG_START, &start);
  glGetFloatv(GL_FOG_END, &end);
  EXPECT_FLOAT_EQ(density, 0.1f);
  EXPECT_FLOAT_EQ(start, 1000);
  EXPECT_FLOAT_EQ(end, 100000);

  EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
}

TEST_F(SceneInit, ClearsTheTextureCache) {
  // Puts an entry into the cache and then runs InitGL a second time on the same scene, which has
  // to succeed and empty the slot.
  TextureCache.Slots[5] = {true, "units\\wood.bmp", 3};
  ASSERT_TRUE(scene.InitGL(window, 0.1, 250));
  EXPECT_FALSE(TextureCache.Slots[5].Used);
  EXPECT_EQ(TextureCache.Slots[5].Id, 0u);
}

using CameraGl = GlScene;

TEST_F(CameraGl, OrthographicProjectionKeepsTheAspectAndAZeroHeightNeverDivides) {
  scene.Camera.Perspective = 0;
  scene.Camera.ApplyProjection(320, 160);
  EXPECT_DOUBLE_EQ(scene.Camera.Aspect, 2.0);
  const auto p = Matrix(GL_PROJECTION_MATRIX);
  // The visible height runs from -1 to 1 and the width from -2 to 2, the aspect, which gives
  // scales of 1 / 2 and 1. The depth scale is -2 divided by the distance between the near and far
  // planes.
  EXPECT_NEAR(p[0], 0.5, 1e-9);
  EXPECT_NEAR(p[5], 1.0, 1e-9);
  EXPECT_NEAR(p[10], -2 / (250 - 0.1), 1e-9);

  scene.Camera.Perspective = 1;
  scene.Camera.ApplyProjection(320, 0);
  // A height of 0 is treated as 1, so the aspect is 320 / 1. Dividing by the real height would put
  // infinities into the matrix.
  EXPECT_DOUBLE_EQ(scene.Camera.Aspect, 320.0);
  for (double v : Matrix(GL_PROJECTION_MATRIX)) EXPECT_TRUE(std::isfinite(v));
}

using named_case::PrintTo;

// LookMode 1 takes the view from the angles in Rotation, in radians with pitch in x and yaw in y.
// LookMode 0 takes it from Target.
struct ViewCase {
  const char* Name;
  uint8_t LookMode;
  TVec4d Rotation;
  TVec3d Target;
  TVec3d Ahead; // a point one unit straight ahead of the eye at (1, 2, 3)
};

class CameraView : public GlScene, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CameraView, LooksAlongItsAnglesOrAtItsTarget) {
  const ViewCase& c = GetParam();
  scene.Camera.Position = {1, 2, 3, 0};
  scene.Camera.Rotation = c.Rotation;
  scene.Camera.LookMode = c.LookMode;
  scene.Camera.Target = c.Target;
  // The matrix is reset so that what is read back holds nothing but the view from ApplyView.
  glLoadIdentity();
  scene.Camera.ApplyView();
  const auto eye = Transform(Matrix(GL_MODELVIEW_MATRIX), c.Ahead.x, c.Ahead.y, c.Ahead.z);
  // In eye space the viewer sits at the origin and looks along -z, so a point one unit ahead must
  // land on (0, 0, -1). A turn about the line of sight would not be noticed by this check.
  EXPECT_NEAR(eye[0], 0, 1e-6);
  EXPECT_NEAR(eye[1], 0, 1e-6);
  EXPECT_NEAR(eye[2], -1, 1e-6);
}

// For a pitch of 0.5 the point ahead is about (1, 2.479, 3.878), above the eye, so a positive
// pitch looks up. The target row also sets angles, to show that they are ignored, and its target
// is ten units away, so distance must not matter either.
INSTANTIATE_TEST_SUITE_P(
    Views, CameraView,
    ::testing::Values(ViewCase{"YawZeroLooksAlongZ", 1, {0, 0, 0, 0}, {}, {1, 2, 4}},
                      ViewCase{"YawQuarterLooksAlongX", 1, {0, M_PI / 2, 0, 0}, {}, {2, 2, 3}},
                      ViewCase{"PositivePitchLooksUp",
                               1,
                               {0.5, 0, 0, 0},
                               {},
                               {1, 2 + std::sin(0.5), 3 + std::cos(0.5)}},
                      ViewCase{"TargetMode", 0, {0.5, 1, 0, 0}, {1, 2, 13}, {1, 2, 4}}),
    [](const auto& info) { return std::string(info.param.Name); });

using LightGl = GlScene;

TEST_F(LightGl, DirectionalDecidesTheStoredW) {
  TKVOGL_Light& light = scene.Light1;
  // The w of 1 given here is overwritten: ApplyLight writes 0 into the light's own Position for a
  // directional light and 1 otherwise. OpenGL reads w = 0 as a direction and not a place.
  light.Position = {0, 0, 1, 1};
  light.Directional = 1;
  light.ApplyLight();
  EXPECT_EQ(double{light.Position.w}, 0);
  EXPECT_EQ(LightValue(GL_LIGHT1, GL_POSITION)[3], 0);
  light.Directional = 0;
  // Even a light that is switched off has its new position sent to OpenGL.
  light.Enabled = 0;
  light.ApplyLight();
  EXPECT_EQ(double{light.Position.w}, 1);
  EXPECT_EQ(LightValue(GL_LIGHT1, GL_POSITION)[3], 1);
  EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
}

using FogGl = GlScene;

TEST_F(FogGl, UnknownModeAndNoHintLeaveGlAsItWas) {
  // Mode 0 selects GL_LINEAR, which gives the later call with an unknown mode a known value to
  // leave in place.
  scene.Fog.Mode = 0;
  scene.Fog.Enabled = 1;
  ApplyFog(scene.Fog);
  // The hint is changed behind the scene's back, so the second ApplyFog would be caught if it set
  // GL_NICEST again.
  glHint(GL_FOG_HINT, GL_FASTEST);
  // Only the mode is skipped for an unknown value; the start distance and the enable flag are
  // still applied.
  scene.Fog.Mode = 7;
  scene.Fog.Start = 5;
  scene.Fog.NicestHint = 0;
  ApplyFog(scene.Fog);
  GLint mode = 0, hint = 0;
  GLfloat start = 0;
  glGetIntegerv(GL_FOG_MODE, &mode);
  glGetIntegerv(GL_FOG_HINT, &hint);
  glGetFloatv(GL_FOG_START, &start);
  EXPECT_EQ(mode, GL_LINEAR);
  EXPECT_EQ(hint, GL_FASTEST);
  EXPECT_FLOAT_EQ(start, 5);
  EXPECT_TRUE(glIsEnabled(GL_FOG));
}

using ScreenToWorldGl = GlScene;

TEST_F(ScreenToWorldGl, FindsTheDrawnPointUnderAPixel) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_LIGHTING);
  glLoadIdentity();
  // The quad is moved to z = -4 and the matrix is then reset, so the depth buffer holds a surface
  // at world z = -4 as seen through an identity view. At that distance the window shows about 10.7
  // by 8 units, so the quad covers all of it.
  glTranslated(0, 0, -4);
  DrawQuadZ0(-10, -10, 10, 10);
  glLoadIdentity();

  // Project a point of the quad, then find it again from its window pixel (origin top left).
  const auto mv = Matrix(GL_MODELVIEW_MATRIX), pr = Matrix(GL_PROJECTION_MATRIX);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  double wx = 0, wy = 0, wz = 0;
  ASSERT_TRUE(gluProject(1, 1.5, -4, mv.data(), pr.data(), viewport, &wx, &wy, &wz));
  const int px = static_cast<int>(std::lround(wx));
  // gluProject counts window rows from the bottom while ScreenToWorld counts from the top. In a
  // window of 320 by 240 the point lands near (190, 165), which makes py 239 - 165 = 74.
  const int py = kHeight - 1 - static_cast<int>(std::lround(wy));
  const TVec4d p = scene.ScreenToWorld(px, py);
  // At distance 4 a pixel is about 0.033 units wide, so the tolerance covers the rounding to whole
  // pixels.
  EXPECT_NEAR(p.x, 1, 0.05);
  EXPECT_NEAR(p.y, 1.5, 0.05);
  EXPECT_NEAR(p.z, -4, 0.05);
  EXPECT_EQ(p.w, 1);
}

TEST_F(ScreenToWorldGl, EmptyPixelsAndPixelsOutsideTheViewportLieOnTheFarPlane) {
  glClear(GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  // The cleared depth is the far plane's, 250 units away. Pixels outside the viewport have no
  // depth to read and must give the same answer as an empty one. The tolerance is wide because
  // depth values are coarse near the far plane.
  for (auto [x, y] : {std::pair{10, 10}, std::pair{-5, -5}, std::pair{kWidth + 3, 20}}) {
    const TVec4d p = scene.ScreenToWorld(x, y);
    EXPECT_NEAR(p.z, -250, 0.5) << x << ", " << y;
    EXPECT_EQ(p.w, 1);
  }
}

// An all-zero matrix has no inverse, so there is no point to compute and the result is the fixed
// (0, 0, 0, 1).
TEST_F(ScreenToWorldGl, ASingularViewGivesTheOrigin) {
  const GLdouble zero[16] = {};
  glLoadMatrixd(zero);
  const TVec4d p = scene.ScreenToWorld(10, 10);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(p.z, 0);
  EXPECT_EQ(p.w, 1);
}

} // namespace

namespace {

using ScreenQuadsGl = GlScene;

TEST_F(ScreenQuadsGl, QuadOn800By600CoversTheTopLeftQuarter) {
  PrepareScreenDrawing();
  glDisable(GL_TEXTURE_2D);
  // Positions are given on a virtual screen of 800 by 600 with its origin at the top left, so 400
  // by 300 is half the window each way. The probes below stay a few pixels off the edges, where
  // rounding could go either way.
  scene.DrawQuad800(0, 0, 400, 300);
  // GL rows count from the bottom: the top-left quarter is x < 160, y >= 120.
  EXPECT_TRUE(ColourNear(Pixel(2, kHeight - 3), {255, 255, 255}));
  EXPECT_TRUE(ColourNear(Pixel(157, 122), {255, 255, 255}));
  EXPECT_TRUE(ColourNear(Pixel(162, 200), {0, 0, 0}));
  EXPECT_TRUE(ColourNear(Pixel(20, 117), {0, 0, 0}));
}

// A 200 x 200 texture whose texel (column c, row r) has red c and green r, sampled nearest:
// the colour of a pixel names the texel drawn there.
GLuint TexelIndexTexture() {
  // Columns and rows stop at 199, so each index fits into one colour byte unchanged.
  std::vector<uint8_t> texels;
  for (int r = 0; r < 200; ++r)
    for (int c = 0; c < 200; ++c) texels.insert(texels.end(), {uint8_t(c), uint8_t(r), 0});
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Filtering would blend neighbouring texels and spoil the index. The default minifying filter
  // also expects mipmaps, and without them the texture would not be usable.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // A row takes 200 * 3 = 600 bytes, a multiple of 4, so it fits OpenGL's default row alignment
  // without padding.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 200, 200, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
  return name;
}

struct QuadTexelsCase {
  const char* Name;
  std::function<void(const TKVOGL_Scene&)> Draw;
  // With 320 pixels across, the centre of the first lies at 0.5 / 320. A plain quad reads texel
  // 200 * 0.0016 = 0.3, so 0; an inset one reads 200 * (0.01 + 0.98 * 0.0016) = 2.3, so 2.
  int First, Last; // the texel column and row at the window's edges
};

class QuadTexels : public GlScene, public ::testing::WithParamInterface<QuadTexelsCase> {};

// Over the whole window the inset quads show texture 0.01 .. 0.99: the edge pixels show the
// third texel in from each border (2 and 197), the plain quads the border texels themselves.
TEST_P(QuadTexels, TheWindowEdgesShowTheirTexels) {
  const QuadTexelsCase& c = GetParam();
  PrepareScreenDrawing();
  const GLuint texture = TexelIndexTexture();
  c.Draw(scene);
  const struct {
    int x, y, column, row;
  } corners[] = {{0, 0, c.First, c.First},
                 {kWidth - 1, 0, c.Last, c.First},
                 {0, kHeight - 1, c.First, c.Last},
                 {kWidth - 1, kHeight - 1, c.Last, c.Last}};
  // Pixel rows count from the bottom, so texture row First is expected at the lower edge for all
  // four kinds of quad, including the 800 by 600 ones, whose own y runs downwards.
  for (const auto& k : corners) {
    const std::array<int, 4> p = Pixel(k.x, k.y);
    EXPECT_EQ(p[0], k.column) << k.x << ", " << k.y;
    EXPECT_EQ(p[1], k.row) << k.x << ", " << k.y;
  }
  glDeleteTextures(1, &texture);
}

// The plain calls span -Aspect to Aspect and -1 to 1, the 800 by 600 ones their whole virtual
// screen; both fill the window, so the same corner pixels serve all rows.
INSTANTIATE_TEST_SUITE_P(
    Quads, QuadTexels,
    ::testing::Values(
        QuadTexelsCase{"Quad", [](const TKVOGL_Scene& s) { DrawQuad(-s.Aspect, -1, s.Aspect, 1); },
                       0, 199},
        QuadTexelsCase{"QuadInset",
                       [](const TKVOGL_Scene& s) { DrawQuadInset(-s.Aspect, -1, s.Aspect, 1); }, 2,
                       197},
        QuadTexelsCase{"Quad800", [](const TKVOGL_Scene& s) { s.DrawQuad800(0, 0, 800, 600); }, 0,
                       199},
        QuadTexelsCase{"Quad800Inset",
                       [](const TKVOGL_Scene& s) { s.DrawQuad800Inset(0, 0, 800, 600); }, 2, 197}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
