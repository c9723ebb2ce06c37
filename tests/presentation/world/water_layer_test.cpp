/*
 * Draws the water layer into a GL frame and checks the pixels, the GL state, and the light and
 * colour values the draw leaves on the view. The fixture first builds and updates the field,
 * places its origin at (60, 55) and clears to mid grey, so a pixel still at 128 shows no water.
 * The lighting cases change only the world number and the day colour before drawing.
 */
#include "game_view_fixture.h"
#include "presentation/world/water.h"

namespace {

// A flat field seen from above over a grey frame, its origin in the middle of the view.
class WaterLayer : public WorldDrawTest {
protected:
  void SetUp() override {
    WorldDrawTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // lines below would still use the view.
    if (HasFatalFailure()) return;
    InitWater(view->Water);
    UpdateWater(view->Water, 1.0f);
    UpdateWater(view->Water, 1.0f);
    TWorld& w = view->World();
    w.Params().HasWater = 1;
    w.WaterDriftX = 60;
    w.WaterDriftZ = 55;
    Clear(0.5f, 0.5f, 0.5f);
    glFrontFace(GL_CW);
  }
};

} // namespace

// The surface mixes its lit colour into the frame around the drifting origin only.
TEST_F(WaterLayer, DrawsAroundTheOrigin) {
  DrawWaterLayer(*view);
  EXPECT_LT(CellPixel(60, 55)[0], 110);
  EXPECT_LT(CellPixel(50, 45)[0], 110);
  view->World().WaterDriftX = 30; // the lattice reaches x = 47.5
  // The first draw covered cell (50, 55) too, so the frame must be cleared before that cell can
  // show the moved edge: 30 + 800 x 0.02185 = 47.48.
  Clear(0.5f, 0.5f, 0.5f);
  DrawWaterLayer(*view);
  EXPECT_LT(CellPixel(45, 55)[0], 110);
  EXPECT_TRUE(ColourNear(CellPixel(50, 55), {128, 128, 128}));
}

TEST_F(WaterLayer, LeavesTheStateForTheNextPasses) {
  view->World().Params().DayColor = {0.5f, 0.25f, 1, 1};
  DrawWaterLayer(*view);
  EXPECT_FLOAT_EQ(view->WaterScaleX, 0.02185f);
  EXPECT_FLOAT_EQ(view->WaterScaleY, 0.0207f);
  // Red 0.5 passes unchanged, while green 0.25 comes up to 0.4 and blue 1 down to 0.7.
  EXPECT_FLOAT_EQ(view->Water.Color.r, 0.5f);
  EXPECT_FLOAT_EQ(view->Water.Color.g, 0.4f);
  EXPECT_FLOAT_EQ(view->Water.Color.b, 0.7f);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_R));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  GLint src = 0, dst = 0;
  glGetIntegerv(GL_BLEND_SRC, &src);
  glGetIntegerv(GL_BLEND_DST, &dst);
  EXPECT_EQ(src, GL_SRC_ALPHA);
  EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// ambient1 is half of diffuse in both cases and is expected of Light1 only; diffuse and specular
// are the same for both lights.
struct LightCase {
  int32_t world;
  TColor4 ambient1, diffuse;
};

void PrintTo(const LightCase& c, std::ostream* os) {
  *os << "world " << c.world;
}

class WaterLights : public WaterLayer, public ::testing::WithParamInterface<LightCase> {};

// World 6 lights its water white; the others by the day colour.
TEST_P(WaterLights, ByWorld) {
  const LightCase c = GetParam();
  view->World().Params().WorldNumber = c.world;
  view->World().Params().DayColor = {0.2f, 0.4f, 0.6f, 1};
  DrawWaterLayer(*view);
  const TKVOGL_Light& l1 = view->Scene.Light1;
  const TKVOGL_Light& l0 = view->Scene.Light0;
  EXPECT_FLOAT_EQ(l1.Ambient.r, c.ambient1.r);
  EXPECT_FLOAT_EQ(l1.Ambient.b, c.ambient1.b);
  EXPECT_FLOAT_EQ(l0.Ambient.r, 0);
  for (const TKVOGL_Light* l : {&l0, &l1}) {
    EXPECT_FLOAT_EQ(l->Diffuse.g, c.diffuse.g);
    EXPECT_FLOAT_EQ(l->Specular.b, c.diffuse.b);
  }
  EXPECT_EQ(double{l1.Position.x}, 150);
  EXPECT_EQ(double{l0.Position.z}, -90);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WaterLights,
                         ::testing::Values(LightCase{6, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}},
                                           LightCase{
                                               2, {0.1f, 0.2f, 0.3f, 1}, {0.2f, 0.4f, 0.6f, 1}}));
