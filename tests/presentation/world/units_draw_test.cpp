/*
 * Tests how units and the player creature are drawn, at two levels. Table tests call the deciding
 * functions directly: the look of a kind, the creature's blinking, the bulge along its segments.
 * Drawing tests run the whole unit pass over a white frame, with flat squares for models and
 * one-colour textures for shadows, and read single pixels, so the colour tells whether model,
 * shadow or background shows there. Their fixtures build on a common setup that places the
 * creature and the camera.
 */
#include <GL/gl.h>

#include <cmath>

#include "presentation/world/units_draw.h"
#include "support/named_case.h"
#include "units_draw_support.h"

namespace {

struct LookCase {
  int32_t kind;
  float lift;
  TUnitAngle angle;
  float scale;
  int32_t slot;
  float sx, sy;
};

void PrintTo(const LookCase& c, std::ostream* os) {
  *os << "kind " << c.kind;
}

class UnitLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(UnitLookTest, KindPlacesAndShadowsItsModel) {
  const LookCase c = GetParam();
  const TUnitLook look = UnitLookFor(c.kind);
  ASSERT_TRUE(look.Drawn);
  EXPECT_FLOAT_EQ(look.Lift, c.lift);
  EXPECT_EQ(look.Angle, c.angle);
  EXPECT_FLOAT_EQ(look.Scale, c.scale);
  EXPECT_EQ(look.ShadowSlot, c.slot);
  EXPECT_FLOAT_EQ(look.ShadowX, c.sx);
  EXPECT_FLOAT_EQ(look.ShadowY, c.sy);
}

constexpr auto P90 = TUnitAngle::HeadingPlus90, H = TUnitAngle::Heading, A = TUnitAngle::Anim;
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnitLookTest,
    ::testing::Values(LookCase{2, 0.1f, P90, 0.0045f, Slot::PhoneShadow, 0.6f, 0.55f},
                      LookCase{7, 0.1f, P90, 0.0045f, Slot::PhoneShadow, 0.6f, 0.55f},
                      LookCase{3, 0.1f, A, 0.0035f, Slot::BlobShadow, 0.4f, 0.5f},
                      LookCase{4, -0.05f, P90, 0.0025f, Slot::BlobShadow, 0.45f, 0.45f},
                      LookCase{6, -0.05f, P90, 0.0025f, Slot::BlobShadow, 0.45f, 0.45f},
                      LookCase{8, 0.1f, P90, 0.0045f, Slot::BlobShadow, 0.6f, 0.55f},
                      LookCase{9, 0.1f, P90, 0.0045f, Slot::BlobShadow, 0.6f, 0.55f},
                      LookCase{10, 0.1f, H, 0.0045f, Slot::BlobShadow, 0.6f, 0.55f},
                      LookCase{11, 0.1f, H, 0.0045f, Slot::BlobShadow, 0.6f, 0.55f},
                      LookCase{12, 0.1f, H, 0.0035f, Slot::BlobShadow, 0.6f, 0.55f},
                      LookCase{13, 0.1f, H, 0.0035f, Slot::BlobShadow, 0.6f, 0.55f},
                      LookCase{14, 0.1f, H, 0.006f, Slot::BlobShadow, 1.2f, 1.2f}));

TEST(UnitLook, KindsWithoutAModelDrawNothing) {
  for (int32_t kind : {-1, 0, 1, 15, 16}) EXPECT_FALSE(UnitLookFor(kind).Drawn) << kind;
}

// The heading is pi / 2, or 90 degrees: kind 2 adds 90 and gives 180, kind 10 gives 90. Kind 3
// ignores the heading and takes its animation value as degrees already.
TEST(UnitLook, ModelAngleInDegrees) {
  TUnit u{};
  u.Heading = static_cast<float>(M_PI / 2);
  u.Anim = 33;
  EXPECT_NEAR(UnitModelAngle(UnitLookFor(2), u), 180, 1e-4);
  EXPECT_NEAR(UnitModelAngle(UnitLookFor(10), u), 90, 1e-4);
  EXPECT_NEAR(UnitModelAngle(UnitLookFor(3), u), 33, 1e-4);
}

struct BlinkCase {
  float invulnerability;
  uint8_t tumble, shield;
  bool shown, glows, shadow;
};

void PrintTo(const BlinkCase& c, std::ostream* os) {
  *os << "invulnerability " << c.invulnerability << ", tumble " << int(c.tumble) << ", shield "
      << int(c.shield);
}

class HeroBlinkTest : public ::testing::TestWithParam<BlinkCase> {};

TEST_P(HeroBlinkTest, InvulnerabilityBlinksTheCreature) {
  const BlinkCase c = GetParam();
  TUnitBody b{};
  b.Invulnerability = c.invulnerability;
  b.Tumble = c.tumble;
  b.Shield = c.shield;
  EXPECT_EQ(HeroShown(b), c.shown);
  EXPECT_EQ(HeroShieldGlows(b), c.glows);
  EXPECT_EQ(HeroShadowShown(b), c.shadow);
}

// With a shield the creature stays visible and glows in the odd phases instead, while its shadow
// still blinks. Tumbling overrides both: at 1.0 the two tumble rows show creature and shadow
// without a glow, shield or not.
INSTANTIATE_TEST_SUITE_P(Times, HeroBlinkTest,
                         ::testing::Values(BlinkCase{3.0f, 0, 0, false, false, false},
                                           BlinkCase{2.5f, 0, 0, true, false, true},
                                           BlinkCase{2.0f, 0, 0, true, false, true},
                                           BlinkCase{1.5f, 0, 0, false, false, false},
                                           BlinkCase{0.0f, 0, 0, true, false, true},
                                           BlinkCase{1.0f, 0, 1, true, true, false},
                                           BlinkCase{2.0f, 0, 1, true, false, true},
                                           BlinkCase{1.0f, 1, 0, true, false, true},
                                           BlinkCase{1.0f, 1, 1, true, false, true}));

// The bulge sits on the segment whose number is the whole part of the phase: 3.7 bulges segment 3.
// Segment 4 is bulged at that phase only when big is set.
struct BulgeCase {
  int32_t k, count;
  float phase;
  uint8_t big;
  bool bulged, hidden;
};

void PrintTo(const BulgeCase& c, std::ostream* os) {
  *os << "segment " << c.k << " of " << c.count << ", phase " << c.phase << ", big " << int(c.big);
}

class BulgeTest : public ::testing::TestWithParam<BulgeCase> {};

TEST_P(BulgeTest, BulgeAndHiddenTail) {
  const BulgeCase c = GetParam();
  EXPECT_EQ(SegmentBulged(c.k, c.phase, c.big), c.bulged);
  EXPECT_EQ(SegmentHidden(c.k, c.count, c.phase), c.hidden);
}

// The last segment is hidden until the phase reaches the count: 6 of 6 is hidden at 3.7, appears
// bulged at 6.0 and is plain at 9.0. Segment 5 of 6 is shown at 3.7, because only the last one
// waits.
INSTANTIATE_TEST_SUITE_P(
    Segments, BulgeTest,
    ::testing::Values(BulgeCase{3, 6, 3.7f, 0, true, false}, BulgeCase{4, 6, 3.7f, 0, false, false},
                      BulgeCase{4, 6, 3.7f, 1, true, false}, BulgeCase{2, 6, 3.7f, 1, false, false},
                      BulgeCase{6, 6, 3.7f, 0, false, true}, BulgeCase{6, 6, 6.0f, 0, true, false},
                      BulgeCase{6, 6, 9.0f, 0, false, false},
                      BulgeCase{5, 6, 3.7f, 0, false, false}));

// Frames come from the unit's animation value; one outside its table draws nothing.
TEST_F(UnitsDrawTest, ModelFramesFollowTheAnimation) {
  TUnit u{};
  u.Kind = 2;
  // The fraction is dropped: 3.7 is frame 3, and 19.5 below is frame 19.
  u.Anim = 3.7f;
  EXPECT_EQ(UnitModel(*view, u), &view->PhoneModelsA[3]);
  u.Kind = 7;
  EXPECT_EQ(UnitModel(*view, u), &view->PhoneModelsB[3]);
  // Past the end of this kind's table, as -1 below is before the start of its own; both give null
  // instead of a neighbouring entry.
  u.Anim = 11;
  EXPECT_EQ(UnitModel(*view, u), nullptr);
  u.Kind = 5;
  u.Anim = 19.5f;
  EXPECT_EQ(UnitModel(*view, u), &view->KolModels[5][19]);
  u.Anim = -1;
  EXPECT_EQ(UnitModel(*view, u), nullptr);
  // Kinds 11 and 14 have a single model, which is found although the animation value is still -1.
  u.Kind = 11;
  EXPECT_EQ(UnitModel(*view, u), &view->KindModels[11]);
  u.Kind = 14;
  EXPECT_EQ(UnitModel(*view, u), &view->BossModel);
  EXPECT_EQ(HeroHeadModel(*view, 3, 45.2f), &view->HeroModels[3][45]);
  EXPECT_EQ(HeroHeadModel(*view, 3, 46), nullptr);
  EXPECT_EQ(HeroHeadModel(*view, 8, 0), nullptr);
}

TEST_F(UnitsDrawTest, RangeIsStrictExceptInTheEditor) {
  // Height 2.5 gives a range of 2 + 15 = 17: a unit 17 away is out, one 16.9 away is in.
  W().Units[1].Pos.y = 2.5f;
  PlaceUnit(2, 8, kX + 17, 2.5f, kZ);
  PlaceUnit(3, 8, kX + 16.9f, 2.5f, kZ);
  EXPECT_FALSE(UnitShown(W(), 2, 1));
  EXPECT_TRUE(UnitShown(W(), 3, 1));
  W().Units[3].Alive = 0;
  EXPECT_FALSE(UnitShown(W(), 3, 1));
  // The editor lifts the distance limit, but an inactive unit stays out even there.
  W().GameState = TGameState::LevelEditor;
  EXPECT_TRUE(UnitShown(W(), 2, 1));
  W().Units[2].Active = 0;
  EXPECT_FALSE(UnitShown(W(), 2, 1));
}

// A unit beside the creature, two units to its right, seen from above.
class EnemyDrawTest : public UnitsDrawTest {
protected:
  static constexpr int kEnemyX = 230, kEnemyY = 150; // two units right of the centre

  void SetUp() override {
    UnitsDrawTest::SetUp();
    // A fatal failure in the base setup returns only from that function, so it has to be checked
    // again here.
    if (HasFatalFailure()) return;
    ClearTo(1, 1, 1);
    grey = FlatSquareList(0.25f, 0.25f, 0.25f, 0.3f);
  }
  // Every model of the kind's table draws the grey square, large enough at the kind's scale.
  void GiveModels(int32_t kind) {
    // The pass scales the model, so dividing by the scale leaves a half-size of 0.3 board units
    // whatever the kind: kind 8 gets 0.3 / 0.0045, about 66.7 model units.
    const float scale = UnitLookFor(kind).Scale;
    const GLuint list = FlatSquareList(0.25f, 0.25f, 0.25f, 0.3f / scale);
    for (TKVOGL_Model& m : view->PhoneModelsA) m.DisplayList = static_cast<int32_t>(list);
    // Kinds 4 to 6 index their own row of this table; any other kind falls back to row 4, which
    // keeps the index valid.
    for (TKVOGL_Model& m : view->KolModels[kind < 7 && kind > 3 ? kind : 4])
      m.DisplayList = static_cast<int32_t>(list);
    for (TKVOGL_Model& m : view->KindModels) m.DisplayList = static_cast<int32_t>(list);
    view->DiskModel.DisplayList = view->RobotModel.DisplayList = view->TurretModel.DisplayList =
        view->BossModel.DisplayList = static_cast<int32_t>(list);
  }
  GLuint grey = 0;
};

struct FlashCase {
  int32_t kind;
  float invulnerability;
  int expected; // red of the unit's pixel
};

void PrintTo(const FlashCase& c, std::ostream* os) {
  *os << "kind " << c.kind << ", invulnerability " << c.invulnerability;
}

// EnemyDrawTest already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class EnemyFlashTest : public EnemyDrawTest, public ::testing::WithParamInterface<FlashCase> {};

// The square's list sets its own colour with lighting and texturing off, so 0.25 reads as 64, and
// a reading of 128 means that the pass itself doubled the brightness.
TEST_P(EnemyFlashTest, HurtUnitsFlash) {
  const FlashCase c = GetParam();
  GiveModels(c.kind);
  PlaceUnit(2, c.kind, kX + 2, 0, kZ);
  W().Bodies[2].Invulnerability = c.invulnerability;
  DrawUnits(*view);
  EXPECT_NEAR(Pixel(kEnemyX, kEnemyY)[0], c.expected, 3);
}

// Kind 14 reads 64 even at invulnerability 4, where kinds 2, 11 and 12 double to 128.
INSTANTIATE_TEST_SUITE_P(Kinds, EnemyFlashTest,
                         ::testing::Values(FlashCase{2, 0, 64}, FlashCase{2, 4, 128},
                                           FlashCase{5, 0.5f, 128}, FlashCase{8, 0, 64},
                                           FlashCase{11, 4, 128}, FlashCase{12, 4, 128},
                                           FlashCase{14, 0, 64}, FlashCase{14, 4, 64}));

TEST_F(EnemyDrawTest, ShadowDarkensTheBoardUnderTheUnit) {
  // GiveModels is not called here, so no square covers the shadows. Kind 8 takes the blob texture
  // and kind 2 the phone texture, and over a white background the pixel equals the texel.
  view->Form.Textures[Slot::BlobShadow] = static_cast<int32_t>(SolidTexture(128, 128, 128));
  view->Form.Textures[Slot::PhoneShadow] = static_cast<int32_t>(SolidTexture(64, 64, 64));
  PlaceUnit(2, 8, kX + 2, 0, kZ);
  PlaceUnit(3, 2, kX - 2, 0, kZ);
  DrawUnits(*view);
  EXPECT_TRUE(ColourNear(Pixel(kEnemyX, kEnemyY), {128, 128, 128}));
  EXPECT_TRUE(ColourNear(Pixel(170, 150), {64, 64, 64}));
  // 20 pixels are about 1.3 units, past the shadow's half-size of at most 0.6.
  EXPECT_TRUE(ColourNear(Pixel(kEnemyX, kEnemyY + 20), {255, 255, 255}));
}

TEST_F(EnemyDrawTest, KindsWithoutAModelCastNoShadow) {
  view->Form.Textures[Slot::BlobShadow] = static_cast<int32_t>(SolidTexture(0, 0, 0));
  view->Form.Textures[Slot::PhoneShadow] = view->Form.Textures[Slot::BlobShadow];
  for (int32_t kind : {0, 15, 16}) {
    PlaceUnit(2, kind, kX + 2, 0, kZ);
    DrawUnits(*view);
    EXPECT_TRUE(ColourNear(Pixel(kEnemyX, kEnemyY), {255, 255, 255})) << kind;
  }
}

TEST_F(EnemyDrawTest, FarUnitsAreDrawnOnlyInTheEditor) {
  GiveModels(8);
  // The camera moves along with the unit, so the unit is at the window's centre and only the range
  // can keep it out of the picture.
  LookDownAt(kX + 16, kZ, 10);
  PlaceUnit(2, 8, kX + 16, 0, kZ); // 16 away, the range is 15
  DrawUnits(*view);
  EXPECT_TRUE(ColourNear(Pixel(200, 150), {255, 255, 255}));
  W().GameState = TGameState::LevelEditor;
  DrawUnits(*view);
  EXPECT_TRUE(ColourNear(Pixel(200, 150), {64, 64, 64}));
}

// The creature at the centre with segments (ball half-size 0.2) 2 and 4 units to its right.
class HeroDrawTest : public UnitsDrawTest {
protected:
  void SetUp() override {
    UnitsDrawTest::SetUp();
    if (HasFatalFailure()) return;
    ClearTo(1, 1, 1);
    // The creature's parts are drawn at a scale of 0.005, so 0.3 / 0.005 = 60 model units give a
    // head of half-size 0.3. The ball gets 20, which the segment scale of 2 below turns into 0.2.
    view->HeroModels[1][0].DisplayList =
        static_cast<int32_t>(FlatSquareList(0.25f, 0, 0, 0.3f / 0.005f));
    view->BallModels[1].DisplayList =
        static_cast<int32_t>(FlatSquareList(0, 0.25f, 0, 0.1f / 0.005f));
    view->Form.Textures[Slot::Shadow] = static_cast<int32_t>(SolidTexture(128, 128, 128));
    view->Form.Textures[Slot::BlobShadow] = static_cast<int32_t>(SolidTexture(128, 128, 128));
    W().Units[1].Pos.y = 0.3f; // above its shadow
    TUnitBody& b = Body();
    b.SegmentCount = 2;
    b.Segment(1) = {{kX + 2, 0.2f, kZ}, 0, 0, 0, 2};
    b.Segment(2) = {{kX + 4, 0.2f, kZ}, 0, 0, 0, 2};
    // Past both segments, so neither is bulged or hidden.
    W().BulgePhase = 30;
  }
  TUnitBody& Body() { return W().Bodies[1]; }
  std::array<int, 4> Head() const { return Pixel(200, 150); }
  std::array<int, 4> Segment1() const { return Pixel(230, 150); }
  std::array<int, 4> Segment2() const { return Pixel(260, 150); }
};

TEST_F(HeroDrawTest, HeadAndSegmentsWithShadows) {
  DrawUnits(*view);
  EXPECT_TRUE(ColourNear(Head(), {64, 0, 0}));
  EXPECT_TRUE(ColourNear(Segment1(), {0, 64, 0}));
  EXPECT_TRUE(ColourNear(Segment2(), {0, 64, 0}));
  // The segment's shadow is larger than its ball.
  EXPECT_TRUE(ColourNear(Pixel(230, 150 + 4), {128, 128, 128}));
}

TEST_F(HeroDrawTest, BlinkingHidesCreatureAndShadows) {
  // The whole part 1 is odd, the hidden phase.
  Body().Invulnerability = 1.0f;
  DrawUnits(*view);
  EXPECT_TRUE(ColourNear(Head(), {255, 255, 255}));
  EXPECT_TRUE(ColourNear(Segment1(), {255, 255, 255}));
}

TEST_F(HeroDrawTest, ShieldGlowsWhileShadowsBlink) {
  Body().Invulnerability = 1.0f;
  Body().Shield = 1;
  DrawUnits(*view);
  // The glow doubles 64 to 128 on head and segment, while the white pixel beside the ball shows
  // that the shadow is in its hidden phase.
  EXPECT_TRUE(ColourNear(Head(), {128, 0, 0}));
  EXPECT_TRUE(ColourNear(Segment1(), {0, 128, 0}));
  EXPECT_TRUE(ColourNear(Pixel(230, 150 + 4), {255, 255, 255}));
}

TEST_F(HeroDrawTest, ExitHidesOnlyTheHead) {
  W().ExitReached = 1;
  DrawUnits(*view);
  // This grey is the head's shadow, which stays when the head is gone.
  EXPECT_TRUE(ColourNear(Head(), {128, 128, 128}));
  EXPECT_TRUE(ColourNear(Segment1(), {0, 64, 0}));
}

TEST_F(HeroDrawTest, NewestSegmentWaitsForTheBulge) {
  // Phase 1.5 is still below the count of 2, so the second segment is held back together with its
  // shadow. The first is the bulged one and still covers its centre pixel.
  W().BulgePhase = 1.5f;
  DrawUnits(*view);
  EXPECT_TRUE(ColourNear(Segment1(), {0, 64, 0}));
  EXPECT_TRUE(ColourNear(Segment2(), {255, 255, 255}));
}

TEST_F(HeroDrawTest, DeadCreatureIsNotDrawn) {
  W().Units[1].Alive = 0;
  DrawUnits(*view);
  EXPECT_TRUE(ColourNear(Head(), {255, 255, 255}));
  EXPECT_TRUE(ColourNear(Segment1(), {255, 255, 255}));
}

} // namespace

namespace {

using named_case::PrintTo;

// The swallow bulge: a bulged segment is drawn at 0.007 of its scale instead of 0.005, and its
// shadow has half-size 0.22 of its scale instead of 0.18. With scale 4 the ball reaches 0.4 units
// from its centre (0.56 bulged), the shadow 0.72 (0.88 bulged); the view shows about 15 pixels a
// unit at the ball's height, a little less at the shadow's.
struct TBulgeSizeCase {
  const char* Name;
  float Phase;
  // Pixel n has its centre n + 0.5 above the middle. The plain shadow reaches 0.72 * 15 = 10.8
  // pixels, so the last one inside is 10, centred at 10.5; the bulged shadow reaches 13.2, so it
  // is 12.
  int BallReach, ShadowReach; // whole pixels beyond the centre, upward
};

const TBulgeSizeCase kBulgeSizes[] = {
    {"Plain", 30, 5, 10},
    {"Bulged", 1.0f, 8, 12},
};

class HeroBulgeSize : public HeroDrawTest, public ::testing::WithParamInterface<TBulgeSizeCase> {
protected:
  // The last pixel upward from the segment's centre, from offset `from` on, of the colour.
  int Reach(int from, std::array<int, 3> colour) const {
    // The loop tests the pixel ahead, so `from` itself comes back when the next one already
    // differs; the limit of 40 ends the walk if the colour goes on.
    int n = from;
    while (n < 40 && ColourNear(Pixel(230, 150 + n + 1), colour)) ++n;
    return n;
  }
};

TEST_P(HeroBulgeSize, BulgedSegmentAndItsShadowAreLarger) {
  Body().Segment(1).Scale = 4;
  W().BulgePhase = GetParam().Phase;
  DrawUnits(*view);
  const int ball = Reach(0, {0, 64, 0});
  EXPECT_EQ(ball, GetParam().BallReach);
  // Starting at the ball's edge steps over the green pixels, which would end the walk at once.
  EXPECT_EQ(Reach(ball, {128, 128, 128}), GetParam().ShadowReach); // beyond the ball
}

INSTANTIATE_TEST_SUITE_P(Table, HeroBulgeSize, ::testing::ValuesIn(kBulgeSizes),
                         [](const auto& info) { return std::string(info.param.Name); });

// The two scene lights take the day colour: light 0 without ambient, light 1 with the full day
// colour as ambient, both diffuse at 0.7 and specular at 1.
TEST_F(HeroDrawTest, LightsTakeTheDayColour) {
  // The alpha of 0.3 must not reach the lights: the colours read back all have alpha 1.
  W().Params().DayColor = {0.5f, 0.25f, 1, 0.3f};
  DrawUnits(*view);
  auto light = [](GLenum l, GLenum what) {
    std::array<float, 4> c{};
    glGetLightfv(l, what, c.data());
    return c;
  };
  using C = std::array<float, 4>;
  EXPECT_EQ(light(GL_LIGHT0, GL_AMBIENT), (C{0, 0, 0, 1}));
  // 0.7 * 0.5 = 0.35 and 0.7 * 0.25 = 0.175. Scaling by a power of two is exact in float, so plain
  // equality can be used.
  EXPECT_EQ(light(GL_LIGHT0, GL_DIFFUSE), (C{0.35f, 0.175f, 0.7f, 1}));
  EXPECT_EQ(light(GL_LIGHT0, GL_SPECULAR), (C{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(light(GL_LIGHT1, GL_AMBIENT), (C{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(light(GL_LIGHT1, GL_DIFFUSE), (C{0.35f, 0.175f, 0.7f, 1}));
  EXPECT_EQ(light(GL_LIGHT1, GL_SPECULAR), (C{0.5f, 0.25f, 1, 1}));
}

} // namespace
