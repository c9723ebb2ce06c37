/*
 * Checks when sharks are shown, how they are placed, and what balls and sharks look like in the
 * window. The drawing tests use flat squares as models or a plain grey shadow texture, clear the
 * window to white and read pixels around its centre, (200, 150), where (kX, kZ) appears. Set-up
 * empties the ball list and moves the sharks away, so only what a test places can show.
 */
#include <GL/gl.h>

#include <cmath>

#include "presentation/world/balls_draw.h"
#include "units_draw_support.h"

namespace {

struct SharkShownCase {
  uint8_t alarm, water, world6;
  bool shown;
};

// The casts make the flags print as numbers; a uint8_t would be streamed as a character.
void PrintTo(const SharkShownCase& c, std::ostream* os) {
  *os << "alarm " << int(c.alarm) << ", water " << int(c.water) << ", world6 " << int(c.world6);
}

class SharksShownTest : public ::testing::TestWithParam<SharkShownCase> {};

TEST_P(SharksShownTest, OnlyOnWaterLevelsOutsideWorldSix) {
  const SharkShownCase c = GetParam();
  // One world serves all cases, so each case has to set all three fields.
  static TWorld w;
  w.SharkAlarm = c.alarm;
  w.Params().HasWater = c.water;
  w.World6 = c.world6;
  EXPECT_EQ(SharksShown(w), c.shown);
}

// The last case has values other than 0 and 1: an alarm of 2 still shows the sharks, and a World6
// of 2 does not hide them.
INSTANTIATE_TEST_SUITE_P(Flags, SharksShownTest,
                         ::testing::Values(SharkShownCase{1, 1, 0, true},
                                           SharkShownCase{0, 1, 0, false},
                                           SharkShownCase{1, 0, 0, false},
                                           SharkShownCase{1, 1, 1, false},
                                           SharkShownCase{2, 1, 2, true}));

TEST(SharkPlacement, WobbleCircleAndTailSwing) {
  TShark s{};
  s.X = 10;
  s.Z = 20;
  s.Heading = static_cast<float>(M_PI);
  s.Wobble = static_cast<float>(M_PI / 2);
  // At this wobble the shark is 0.5 to the side of X, at 10.5, and Z is unchanged.
  const TVec3 at = SharkPosition(s);
  EXPECT_NEAR(at.x, 10.5, 1e-5);
  EXPECT_FLOAT_EQ(at.y, -0.3f);
  EXPECT_NEAR(at.z, 20, 1e-5);
  // The heading of pi is 180 degrees; 19 off for the tail swing and 90 added make 251.
  EXPECT_NEAR(SharkAngle(s), 180 - 19 + 90, 1e-4);
}

class BallsDrawTest : public UnitsDrawTest {
protected:
  void SetUp() override {
    UnitsDrawTest::SetUp();
    // A failed ASSERT in the base set-up returns only from that function, so without this check
    // the lines below would use a view that may not be there.
    if (HasFatalFailure()) return;
    ClearTo(1, 1, 1);
    W().BallCount = 0;
  }
  // Balls are counted from 1: the count is raised first and slot 0 stays unused. The slot is
  // cleared so that nothing remains from an earlier ball.
  TBall& AddBall(int32_t kind, float x, float z, float scale) {
    TBall& b = W().Balls[++W().BallCount];
    b = {};
    b.Kind = kind;
    b.Pos = {x, 0.3f, z};
    b.Scale = scale;
    return b;
  }
};

// Each ball is drawn twice, the second time adding its own colour squared.
TEST_F(BallsDrawTest, BallsShine) {
  view->BallModels[2].DisplayList =
      static_cast<int32_t>(FlatSquareList(0.5f, 0.25f, 0, 0.3f / 0.005f));
  AddBall(2, kX, kZ, 1);
  DrawBalls(*view);
  // Red is 0.5 + 0.5 * 0.5 = 0.75, or 191; green is 0.25 + 0.0625 = 0.3125, or 80.
  EXPECT_TRUE(ColourNear(Pixel(200, 150), {191, 80, 0}, 3));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  GLint src = 0, dst = 0;
  glGetIntegerv(GL_BLEND_SRC, &src);
  glGetIntegerv(GL_BLEND_DST, &dst);
  EXPECT_EQ(src, GL_SRC_ALPHA);
  EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(BallsDrawTest, ShadowShrinksWithTheBall) {
  view->Form.Textures[Slot::BlobShadow] = static_cast<int32_t>(SolidTexture(128, 128, 128));
  LookDownAt(kX, kZ, 2); // 75 pixels a unit at the board
  AddBall(1, kX, kZ, 1);
  AddBall(1, kX + 1, kZ, 0.5f);
  DrawBalls(*view);
  // Shadow half-sizes 0.18 and 0.09: 13.5 and 6.75 pixels.
  EXPECT_TRUE(ColourNear(Pixel(200, 150 + 10), {128, 128, 128}));
  // The second ball is 75 pixels to the right. Its shadow covers 5 pixels from the centre but not
  // 10, where the larger one still does.
  EXPECT_TRUE(ColourNear(Pixel(275, 150 + 5), {128, 128, 128}));
  EXPECT_TRUE(ColourNear(Pixel(275, 150 + 10), {255, 255, 255}));
}

TEST_F(BallsDrawTest, BallOfUnknownKindDrawsNoModel) {
  // A black square as model 1 would show on white if an unknown kind fell back to it.
  view->BallModels[1].DisplayList = static_cast<int32_t>(FlatSquareList(0, 0, 0, 0.3f / 0.005f));
  AddBall(0, kX, kZ, 1);
  AddBall(8, kX, kZ, 1);
  DrawBalls(*view);
  EXPECT_TRUE(ColourNear(Pixel(200, 150), {255, 255, 255}));
}

class SharksDrawTest : public UnitsDrawTest {
protected:
  void SetUp() override {
    UnitsDrawTest::SetUp();
    if (HasFatalFailure()) return;
    ClearTo(1, 1, 1);
    view->FishModel.DisplayList = static_cast<int32_t>(FlatSquareList(0, 0, 0.5f, 0.5f / 0.001f));
    W().SharkAlarm = 1;
    W().Params().HasWater = 1;
    W().World6 = 0;
    // Far outside the picture, so a shark is seen only after PutShark.
    for (TShark& s : W().Sharks) s = {-500, 0, -500, 0, 0, 0};
  }
  void PutShark(int k) { W().Sharks[k] = {kX, 0, kZ - 0.5f, 0, 0, 0}; }
};

TEST_F(SharksDrawTest, SharkSlotZeroIsNeverDrawn) {
  PutShark(0);
  DrawSharks(*view);
  EXPECT_TRUE(ColourNear(Pixel(200, 150), {255, 255, 255}));
  // Slot 19 is drawn with the same values, so slot 0 stayed invisible because of its number and
  // not its place.
  PutShark(19);
  DrawSharks(*view);
  EXPECT_TRUE(ColourNear(Pixel(200, 150), {0, 0, 128}));
}

TEST_F(SharksDrawTest, NoSharksInWorldSix) {
  PutShark(1);
  W().World6 = 1;
  DrawSharks(*view);
  EXPECT_TRUE(ColourNear(Pixel(200, 150), {255, 255, 255}));
}

} // namespace
