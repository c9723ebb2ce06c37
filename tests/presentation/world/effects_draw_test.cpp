/*
 * Tests effects on two levels. EffectLookFor turns one effect into a look, meaning its line,
 * billboard, texture, blending and colours; the jitter is passed in as a function, so the results
 * can be predicted exactly. The drawing tests put effects into the world's two lists, call
 * DrawParticles or DrawFlares and read back pixels and GL state. Fading changes the effect itself,
 * so the look tests make a new effect for each look they ask for.
 */
#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "game/effects.h"
#include "presentation/world/effects_draw.h"
#include "units_draw_support.h"

namespace {

// The colour channels and the speed components all differ, so a mix-up between them changes a
// result.
TEffect MakeEffect(int32_t kind, int32_t age = 0, int32_t life = 10) {
  TEffect e{};
  e.Kind = kind;
  e.Color = {0.8f, 0.6f, 0.4f, 0.9f};
  e.Age = age;
  e.Life = life;
  e.Size = 0.5f;
  e.Vel = {1, 2, 3};
  return e;
}

// Takes the place of the random jitter where a test needs exact colours.
double NoJitter() {
  return 0;
}

struct LookCase {
  int32_t kind;
  bool line;
  float lineWidth; // at a screen width of 1000
  bool billboard;
  int32_t texture;
  bool additive;
  float half;
};

void PrintTo(const LookCase& c, std::ostream* os) {
  *os << "kind " << c.kind;
}

class EffectLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(EffectLookTest, KindChoosesLineAndBillboard) {
  const LookCase c = GetParam();
  TEffect e = MakeEffect(c.kind);
  // Needed by the snow kind, whose texture depends on Extra: 1 gives texture 3.
  e.Extra = 1;
  const TEffectLook look = EffectLookFor(e, 1000, NoJitter);
  EXPECT_EQ(look.HasLine, c.line);
  EXPECT_NEAR(look.LineWidth, c.lineWidth, 1e-4);
  EXPECT_EQ(look.HasBillboard, c.billboard);
  // Without a billboard the remaining fields are not compared, so the zeros in those rows of the
  // table are only fillers.
  if (!c.billboard) return;
  EXPECT_EQ(look.Texture, c.texture);
  EXPECT_EQ(look.Additive, c.additive);
  EXPECT_FLOAT_EQ(look.Half, c.half);
}

// Kinds 0, 3, 7, 10, 12 and 13 have no look at all and kind 4 is a line alone. For 14 and 15 the
// billboard is three times the effect's size, 0.5 * 3 = 1.5.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EffectLookTest,
    ::testing::Values(
        LookCase{0, false, 0, false, 0, false, 0}, LookCase{1, false, 0, true, 1, true, 0.5f},
        LookCase{2, false, 0, true, 2, false, 0.5f}, LookCase{3, false, 0, false, 0, false, 0},
        LookCase{4, true, 2.625f, false, 0, false, 0}, LookCase{5, false, 0, true, 3, false, 0.5f},
        LookCase{6, false, 0, true, 1, true, 0.5f}, LookCase{7, false, 0, false, 0, false, 0},
        LookCase{8, true, 0, true, 1, true, 0.5f}, LookCase{9, true, 0, true, 1, true, 0.5f},
        LookCase{10, false, 0, false, 0, false, 0}, LookCase{11, false, 0, true, 6, true, 0.5f},
        LookCase{12, false, 0, false, 0, false, 0}, LookCase{13, false, 0, false, 0, false, 0},
        LookCase{14, true, 4.5f, true, 1, true, 1.5f},
        LookCase{15, true, 5.75f, true, 1, true, 1.5f}));

struct FadeCase {
  int32_t kind, age, life;
  float alpha;
};

void PrintTo(const FadeCase& c, std::ostream* os) {
  *os << "kind " << c.kind << ", age " << c.age << ", life " << c.life;
}

class EffectFadeTest : public ::testing::TestWithParam<FadeCase> {};

// The faded alpha is what is drawn and is written back into the effect.
TEST_P(EffectFadeTest, FadedAlphaIsWrittenBack) {
  const FadeCase c = GetParam();
  TEffect e = MakeEffect(c.kind, c.age, c.life);
  const TEffectLook look = EffectLookFor(e, 800, NoJitter);
  EXPECT_NEAR(look.Color.a, c.alpha, 1e-6);
  EXPECT_NEAR(e.Color.a, c.alpha, 1e-6);
}

// Kinds 1, 8, 9 and 11 fade twice as fast as they age: at age 2 of 10 the alpha is 1 - 2 * 0.2 =
// 0.6, and at 8 of 10 it is -0.6, without being held at 0. Kind 2 fades evenly, to 0.5 at half its
// life. A life of 0 gives alpha 0 and must not lead to a division. Kind 5 does not fade and keeps
// its 0.9.
INSTANTIATE_TEST_SUITE_P(Kinds, EffectFadeTest,
                         ::testing::Values(FadeCase{1, 0, 10, 1}, FadeCase{1, 5, 10, 0},
                                           FadeCase{1, 8, 10, -0.6f}, FadeCase{2, 5, 10, 0.5f},
                                           FadeCase{2, 10, 10, 0}, FadeCase{8, 2, 10, 0.6f},
                                           FadeCase{9, 5, 10, 0}, FadeCase{11, 1, 4, 0.5f},
                                           FadeCase{1, 0, 0, 0}, FadeCase{2, 3, 0, 0},
                                           FadeCase{5, 3, 10, 0.9f}));

TEST(EffectLook, SnowFlakeTextureFollowsExtra) {
  for (int extra = 1; extra <= 3; ++extra) {
    TEffect e = MakeEffect(TEffectKind::Snow);
    // The fraction is cut off and not rounded: 1.7 counts as 1 and gives texture 3.
    e.Extra = extra + 0.7f;
    EXPECT_EQ(EffectLookFor(e, 800, NoJitter).Texture, extra + 2);
  }
}

std::vector<double> jitters;
// Hands out the queued values from the front and removes them. The queue must not be empty, so a
// test has to fill in one value for each expected call.
double NextJitter() {
  const double j = jitters.front();
  jitters.erase(jitters.begin());
  return j;
}

TEST(EffectLook, SparkleJittersBlueFirstAndIsOpaque) {
  // Three different values make the order of the calls visible: the first lands on blue, the
  // second on green, the third on red.
  jitters = {0.01, 0.002, -0.005};
  TEffect e = MakeEffect(TEffectKind::Sparkle);
  const TEffectLook look = EffectLookFor(e, 800, NextJitter);
  EXPECT_FLOAT_EQ(look.Color.b, 0.4f + 0.01f);
  EXPECT_FLOAT_EQ(look.Color.g, 0.6f + 0.002f);
  EXPECT_FLOAT_EQ(look.Color.r, 0.8f - 0.005f);
  EXPECT_EQ(float{look.Color.a}, 1);
  // The full alpha belongs to the look only; the effect keeps its own 0.9.
  EXPECT_EQ(float{e.Color.a}, 0.9f);
}

TEST(EffectLook, LinesRunFromTheEffect) {
  // With a size of 0.5 and a speed of (1, 2, 3) the line ends at x = 1 * 0.5 and z = 3 * 0.5,
  // while y is the size downwards and ignores the speed's 2. The line is clear at the drop and
  // gains its alpha towards the far end.
  TEffect rain = MakeEffect(TEffectKind::Rain);
  const TEffectLook r = EffectLookFor(rain, 800, NoJitter);
  EXPECT_FLOAT_EQ(r.LineEnd.x, 0.5f);
  EXPECT_FLOAT_EQ(r.LineEnd.y, -0.5f);
  EXPECT_FLOAT_EQ(r.LineEnd.z, 1.5f);
  EXPECT_EQ(float{r.LineFrom.a}, 0);
  EXPECT_EQ(float{r.LineTo.a}, 0.9f);

  // The laser fades the other way, from the effect's alpha to clear at the far end. Its billboard
  // has a fifth of that alpha, 0.9 * 0.2 = 0.18.
  TEffect laser = MakeEffect(TEffectKind::RobotLaser);
  const TEffectLook l = EffectLookFor(laser, 800, NoJitter);
  EXPECT_FLOAT_EQ(l.LineEnd.y, -7.6f);
  EXPECT_EQ(float{l.LineFrom.a}, 0.9f);
  EXPECT_EQ(float{l.LineTo.a}, 0);
  EXPECT_FLOAT_EQ(l.Color.a, 0.18f);

  // The shot's line begins as opaque black, whatever the effect's colour, and ends clear.
  TEffect shot = MakeEffect(TEffectKind::CactusShot);
  const TEffectLook s = EffectLookFor(shot, 800, NoJitter);
  EXPECT_FLOAT_EQ(s.LineEnd.z, -3.6f);
  EXPECT_EQ(s.LineFrom.r + s.LineFrom.g + s.LineFrom.b, 0);
  EXPECT_EQ(float{s.LineFrom.a}, 1);
  EXPECT_EQ(float{s.LineTo.a}, 0);
}

// The limit itself counts as outside: z = 17 is refused and 16.99 accepted. Both points are at the
// player's height, so only z decides.
TEST(EffectRange, ExactRangeIsOutside) {
  const TVec3 player{0, 2.9f, 0};
  EXPECT_FALSE(EffectInDrawRange(player, {0, 2.9f, 17}));
  EXPECT_TRUE(EffectInDrawRange(player, {0, 2.9f, 16.99f}));
}

// The camera at the origin looks down -z; the player creature stands beside the effects.
class EffectsDrawTest : public ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    if (HasFatalFailure()) return;
    // The drawing range is measured from the player's unit and not from the camera, so the unit
    // has to stand near the effects.
    host.World().Units[1].Pos = {0, 0, -5};
    host.Form().PlayerUnit = 1;
    // Line widths depend on the screen width, which is set by hand because no start-up runs here.
    view->ScreenWidth = kWidth;
    white = SolidTexture(255, 255, 255);
    // Both lists start empty, and texture 1 is plain white so that the pixels show the effect's
    // own colour.
    for (TEffectList* list : {&host.World().Effects, &host.World().Flares}) {
      list->Count = 0;
      list->Textures[1] = static_cast<int32_t>(white);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    ClearTo(0, 0, 0);
  }

  // Adds an opaque red effect at the start of a life of 10. Items count from 1, and the returned
  // reference lets a test change the effect before it is drawn.
  TEffect& Add(TEffectList& list, int32_t kind, const TVec3& pos) {
    TEffect& e = list.Items[++list.Count];
    e = MakeEffect(kind, 0, 10);
    e.Color = {1, 0, 0, 1};
    e.Pos = pos;
    return e;
  }

  // A near opaque square over the window centre fills the depth buffer.
  void DrawOccluder() {
    // With texture, blending and lighting off the square is pure blue. It stands at z = -2, before
    // the effects at -5, and fills the depth buffer only because set-up turned the depth test on.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glColor4f(0, 0, 1, 1);
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, -2);
    glVertex3f(1, -1, -2);
    glVertex3f(1, 1, -2);
    glVertex3f(-1, 1, -2);
    glEnd();
  }

  GLuint white = 0;
};

TEST_F(EffectsDrawTest, GlowParticleAddsItsColour) {
  TEffect& e = Add(host.World().Effects, TEffectKind::Glow, {0, 0, -5});
  DrawParticles(*view);
  EXPECT_TRUE(ColourNear(Pixel(200, 150), {255, 0, 0}));
  // At age 0 the fade gives 1, so the alpha written back is still full.
  EXPECT_EQ(float{e.Color.a}, 1);
  EXPECT_TRUE(ColourNear(Pixel(5, 5), {0, 0, 0}));
}

TEST_F(EffectsDrawTest, HalfLifeGlowAndFarEffectsDrawNothing) {
  // At half its life the glow has alpha 1 - 2 * 5 / 10 = 0. The smoke is out of range; with a size
  // of 30 it would cover the centre if it were drawn.
  Add(host.World().Effects, TEffectKind::Glow, {0, 0, -5}).Age = 5;
  Add(host.World().Effects, TEffectKind::Smoke, {0, 0, -20.01f}).Size = 30;
  DrawParticles(*view);
  EXPECT_TRUE(ColourNear(Pixel(200, 150), {0, 0, 0}));
}

TEST_F(EffectsDrawTest, FlaresShineThroughWhatIsInFront) {
  DrawOccluder();
  Add(host.World().Effects, TEffectKind::Sparkle, {0, 0, -5});
  DrawParticles(*view);
  // The particle lies behind the square and fails the depth test, so the centre stays blue.
  EXPECT_TRUE(ColourNear(Pixel(200, 150), {0, 0, 255}));

  Add(host.World().Flares, TEffectKind::Sparkle, {0, 0, -5});
  DrawFlares(*view);
  // The flare ignores the depth and adds its red to the blue. It is drawn second because
  // DrawFlares leaves the depth test off.
  EXPECT_TRUE(ColourNear(Pixel(200, 150), {255, 0, 255}, 4));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(EffectsDrawTest, RainDropDrawsALine) {
  TEffect& e = Add(host.World().Effects, TEffectKind::Rain, {0, 0, -5});
  e.Color = {0, 1, 0, 1};
  e.Size = 2;
  e.Vel = {1, 0, 0};
  DrawParticles(*view);
  // The line ends at (2, -2, -5): 60 pixels right of and 60 below the centre.
  EXPECT_GT(BrightestNear(257, 93, 3, 1), 150);
  EXPECT_EQ(BrightestNear(200, 200, 10, 1), 0);
}

TEST_F(EffectsDrawTest, KindsWithoutALookLeaveTheState) {
  for (int32_t kind : {0, 3, 7, 10, 12, 13}) Add(host.World().Effects, kind, {0, 0, -5});
  // Known values for the state, read back after drawing: kinds that draw nothing must not change
  // any of it. An equal matrix stack depth shows that every push had its pop.
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING);
  glEnable(GL_CULL_FACE);
  GLint depthBefore = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
  DrawParticles(*view);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  GLint depthAfter = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
  EXPECT_EQ(depthAfter, depthBefore);
  EXPECT_TRUE(ColourNear(Pixel(200, 150), {0, 0, 0}));
  glDisable(GL_CULL_FACE);
}

// An effect behind the camera sends no geometry but leaves the state its drawing leaves: the
// current colour and texture coordinate, the blending, the line width and the texture.
TEST_F(EffectsDrawTest, AnEffectOffTheScreenLeavesTheStateItsDrawingWould) {
  struct TSeen {
    std::array<GLfloat, 4> Colour, TexCoord;
    GLint BlendDst, Texture;
    GLfloat LineWidth;
    GLboolean Textured;
  };
  // Draws a single effect from the same starting state each time and returns the GL state left
  // afterwards. The starting line width, colour and texture coordinate are set anew, so nothing
  // carries over from the previous call.
  const auto drawn = [&](int32_t kind, const TVec3& pos) {
    ClearTo(0, 0, 0);
    glLineWidth(1);
    glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
    glTexCoord2f(0.5f, 0.5f);
    host.World().Effects.Count = 0;
    TEffect& e = Add(host.World().Effects, kind, pos);
    // The speed points along -z, so the rain's line from z = 5 ends at 5 - 1 * 0.5 = 4.5, still
    // behind the camera.
    e.Vel = {0, 0, -1};
    DrawParticles(*view);
    TSeen seen{};
    glGetFloatv(GL_CURRENT_COLOR, seen.Colour.data());
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, seen.TexCoord.data());
    glGetIntegerv(GL_BLEND_DST, &seen.BlendDst);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &seen.Texture);
    glGetFloatv(GL_LINE_WIDTH, &seen.LineWidth);
    seen.Textured = glIsEnabled(GL_TEXTURE_2D);
    return seen;
  };
  // Glow is drawn as a billboard and rain as a line, so both ways of skipping geometry are
  // covered.
  for (int32_t kind : {TEffectKind::Glow, TEffectKind::Rain, TEffectKind::RobotLaser}) {
    const TSeen shown = drawn(kind, {0, 0, -5});
    // Proves that the effect in front really was drawn; otherwise two equal states would say
    // little.
    EXPECT_GT(BrightestNear(200, 150, 20, 0), 0) << kind;
    const TSeen behind = drawn(kind, {0, 0, 5});
    // A reach of 200 around the centre takes in the whole 400 x 300 window, so no red may appear
    // anywhere.
    EXPECT_EQ(BrightestNear(200, 150, 200, 0), 0) << kind;
    EXPECT_EQ(behind.Colour, shown.Colour) << kind;
    EXPECT_EQ(behind.TexCoord, shown.TexCoord) << kind;
    EXPECT_EQ(behind.BlendDst, shown.BlendDst) << kind;
    EXPECT_EQ(behind.Texture, shown.Texture) << kind;
    EXPECT_EQ(behind.LineWidth, shown.LineWidth) << kind;
    EXPECT_EQ(behind.Textured, shown.Textured) << kind;
  }
}

} // namespace
