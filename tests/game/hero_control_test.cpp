/*
 * Drives UpdateHeroInput, one step of the hero's input handling, on a headless world and checks
 * the velocity, timers, charge, sounds and effects it leaves. Keys, joystick bits and world fields
 * are set first, because the step reads them as they stand when it is called. The tables cover
 * steering, jumping and firing by hero number, while the longer tests call the step several times,
 * since a charge that fires in one step shows its boost or hover in the next. The hero uses index
 * 1 in the per-unit arrays, and effects are also numbered from 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/hero.h"
#include "hero_fixture.h"
#include "support/named_case.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Windows virtual-key codes, the form SetKey takes. Numpad keys appear below as bare numbers, 96
// plus the digit, so 104 is numpad 8 and 97 is numpad 1.
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kShift = 16, kCtrl = 17, kSpace = 32;

using named_case::PrintTo;

// An axis with a key held changes by 0.01 and skips friction; an idle axis is multiplied by 0.9.
// Left from (0.05, -0.05) gives x = 0.05 - 0.01 = 0.04 and z = -0.05 * 0.9 = -0.045. Opposite keys
// cancel yet still count as held, so LeftAndRight keeps x at 0.05 rather than 0.045.
struct SteerCase {
  // Ends up in the test's name through the lambda at the end of the table, so it must be unique
  // there and hold only letters, digits or underscores.
  const char* name;
  std::vector<int> keys;
  uint32_t joystick;
  float vx, vz;          // before
  // The cap comes after the push: -0.185 - 0.01 = -0.195 is held at -0.19, and 0.188 + 0.01 =
  // 0.198 at 0.19.
  double wantVx, wantVz; // after
};

class HeroSteering : public ::testing::TestWithParam<SteerCase> {};

TEST_P(HeroSteering, KeysAndJoystickSteerOrLetFrictionAct) {
  const SteerCase& c = GetParam();
  PlayHost host;
  for (int vk : c.keys) host.SetKey(vk, true);
  host.SetJoystick(c.joystick);
  host.Hero().Vel = {c.vx, 0, c.vz};
  UpdateHeroInput(host.Form());
  // Compared within a few float steps, since a product such as 0.05f times 0.9f need not round to
  // the very float nearest 0.045.
  EXPECT_FLOAT_EQ(host.Hero().Vel.x, static_cast<float>(c.wantVx));
  EXPECT_FLOAT_EQ(host.Hero().Vel.z, static_cast<float>(c.wantVz));
}

// Accel 0.01, top speed 0.19, friction 0.9.
INSTANTIATE_TEST_SUITE_P(
    Table, HeroSteering,
    ::testing::Values(SteerCase{"None", {}, 0, 0.05f, -0.05f, 0.045, -0.045},
                      SteerCase{"Left", {kLeft}, 0, 0.05f, -0.05f, 0.04, -0.045},
                      SteerCase{"Right", {kRight}, 0, 0.05f, -0.05f, 0.06, -0.045},
                      SteerCase{"Up", {kUp}, 0, 0.05f, -0.05f, 0.045, -0.06},
                      SteerCase{"Down", {kDown}, 0, 0.05f, -0.05f, 0.045, -0.04},
                      SteerCase{"Num4", {100}, 0, 0.05f, -0.05f, 0.04, -0.045},
                      SteerCase{"Num6", {102}, 0, 0.05f, -0.05f, 0.06, -0.045},
                      SteerCase{"Num8", {104}, 0, 0.05f, -0.05f, 0.045, -0.06},
                      SteerCase{"Num2", {98}, 0, 0.05f, -0.05f, 0.045, -0.04},
                      SteerCase{"Num7", {103}, 0, 0.05f, -0.05f, 0.04, -0.06},
                      SteerCase{"Num9", {105}, 0, 0.05f, -0.05f, 0.06, -0.06},
                      SteerCase{"Num1", {97}, 0, 0.05f, -0.05f, 0.04, -0.04},
                      SteerCase{"Num3", {99}, 0, 0.05f, -0.05f, 0.06, -0.04},
                      SteerCase{"LeftAndRight", {kLeft, kRight}, 0, 0.05f, -0.05f, 0.05, -0.045},
                      SteerCase{"JoystickLeftDown", {}, 0x04 | 0x02, 0.05f, -0.05f, 0.04, -0.04},
                      SteerCase{"JoystickRightUp", {}, 0x08 | 0x01, 0.05f, -0.05f, 0.06, -0.06},
                      SteerCase{"CappedLeft", {kLeft}, 0, -0.185f, 0, -0.19, 0},
                      SteerCase{"CappedDown", {kDown}, 0, 0, 0.188f, 0, 0.19}),
    [](const auto& info) { return std::string(info.param.name); });

// Take-off speed is 0.24 - 0.02 * difficulty: 0.24, 0.22 and 0.2 for difficulties 0, 1 and 2.
// Where no jump starts, wantVy repeats vy, because this step applies no friction to the vertical
// speed.
struct JumpCase {
  const char* name;
  bool space;
  uint32_t joystick;
  float vy;
  int32_t difficulty;
  float wantVy;
  int jumps;
};

class HeroJump : public ::testing::TestWithParam<JumpCase> {};

// The check against zero has no tolerance: a rise of 1e-7 already blocks the jump. Code that
// brings the hero to rest must therefore store exactly 0, or the jump key stops working.
TEST_P(HeroJump, NeedsAVerticalSpeedOfExactlyZero) {
  const JumpCase& c = GetParam();
  PlayHost host;
  host.SetKey(kSpace, c.space);
  host.SetJoystick(c.joystick);
  host.World().Difficulty = c.difficulty;
  host.Hero().Vel.y = c.vy;
  UpdateHeroInput(host.Form());
  EXPECT_EQ(host.Hero().Vel.y, c.wantVy);
  EXPECT_EQ(host.SoundCount("Jump"), c.jumps);
}

INSTANTIATE_TEST_SUITE_P(Table, HeroJump,
                         ::testing::Values(JumpCase{"Easy", true, 0, 0, 0, 0.24f, 1},
                                           JumpCase{"Normal", true, 0, 0, 1, 0.22f, 1},
                                           JumpCase{"Hard", true, 0, 0, 2, 0.2f, 1},
                                           JumpCase{"Button1", false, 0x10, 0, 1, 0.22f, 1},
                                           JumpCase{"Falling", true, 0, -0.018f, 1, -0.018f, 0},
                                           JumpCase{"BarelyRising", true, 0, 1e-7f, 1, 1e-7f, 0},
                                           JumpCase{"NoKey", false, 0, 0, 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// Only state 0 reacts to the key and becomes 1; states 1 and 2 must pass through unchanged, so
// holding Ctrl does not restart a tongue that is already moving.
TEST(HeroControl, CtrlPutsTheTongueOutOnlyWhenItIsIn) {
  for (int32_t state : {0, 1, 2}) {
    PlayHost host;
    host.Hero().ActState = state;
    host.SetKey(kCtrl, true);
    UpdateHeroInput(host.Form());
    EXPECT_EQ(host.Hero().ActState, state == 0 ? 1 : state);
  }
  // A fresh host with no key set, so the change to state 1 can come only from the joystick button.
  PlayHost host;
  host.SetJoystick(0x20);
  UpdateHeroInput(host.Form());
  EXPECT_EQ(host.Hero().ActState, 1);
}

// Charge is added only while it is below 200 and is not clamped, so 199 + 3 gives 202. Whether it
// is full is decided before the gain, which is why Shift, held all along, fires one step later.
TEST(HeroControl, ChargeOvershootsThenFiresOnTheNextStep) {
  PlayHost host;
  TWorld& w = host.World();
  w.Hero = 2;
  w.Difficulty = 0;
  w.Charge[1] = 199;
  host.SetKey(kShift, true);
  UpdateHeroInput(host.Form());
  EXPECT_EQ(w.Charge[1], 202);
  EXPECT_EQ(host.SoundCount("Special"), 0);
  UpdateHeroInput(host.Form());
  // The firing step sets the charge to 0 and adds nothing, so the count restarts from a true zero.
  EXPECT_EQ(w.Charge[1], 0);
  EXPECT_EQ(host.SoundCount("Special"), 1);
  // The boost timer still has its full 25 after the firing step; counting down starts with the
  // next one.
  EXPECT_EQ(w.PowerTime[1], 25);
  // Shift is still down, but the charge is far from full, so this step just adds 3 again.
  UpdateHeroInput(host.Form());
  EXPECT_EQ(w.Charge[1], 3);
}

// The gain per step is 3 - difficulty, so 10 becomes 13, 12 or 11. No key is needed for the charge
// to grow.
TEST(HeroControl, ChargeGrowsByDifficulty) {
  for (int32_t d = 0; d <= 2; ++d) {
    PlayHost host;
    host.World().Difficulty = d;
    host.World().Charge[1] = 10;
    UpdateHeroInput(host.Form());
    EXPECT_EQ(host.World().Charge[1], 13 - d);
  }
}

// While Tumble is set, the step reduces to friction on x and z: 0.1 * 0.9 = 0.09. The charge
// neither grows nor fires, and the boost timer stands still instead of being used up during the
// tumble.
TEST(HeroControl, TumblingIgnoresKeysButFrictionActs) {
  PlayHost host;
  TWorld& w = host.World();
  host.Body().Tumble = 1;
  host.Hero().Vel = {0.1f, 0, 0.1f};
  w.Charge[1] = 50;
  w.PowerTime[1] = 7;
  for (int vk : {kLeft, kUp, kSpace, kCtrl, kShift}) host.SetKey(vk, true);
  UpdateHeroInput(host.Form());
  EXPECT_FLOAT_EQ(host.Hero().Vel.x, 0.09f);
  EXPECT_FLOAT_EQ(host.Hero().Vel.z, 0.09f);
  EXPECT_EQ(host.Hero().Vel.y, 0);
  EXPECT_EQ(host.Hero().ActState, 0);
  EXPECT_EQ(w.Charge[1], 50);
  EXPECT_EQ(w.PowerTime[1], 7);
  EXPECT_TRUE(host.Sounds.empty());
}

// Unlike tumbling, these two states skip friction as well, so the velocity must come back bit for
// bit; hence the exact comparison with 0.1f.
TEST(HeroControl, NoInputNorFrictionInsideTheTeleportOrWhenDead) {
  for (int which = 0; which < 2; ++which) {
    PlayHost host;
    if (which == 0)
      host.World().ExitReached = 1;
    else
      host.Hero().Alive = 0;
    host.Hero().Vel = {0.1f, 0, 0.1f};
    host.SetKey(kLeft, true);
    UpdateHeroInput(host.Form());
    EXPECT_EQ(host.Hero().Vel.x, 0.1f);
    EXPECT_EQ(host.Hero().Vel.z, 0.1f);
  }
}

// The boost depends on PowerTime alone: the fixture's hero 1 gets it too, though firing gives it
// to hero 2. Left adds the normal 0.01 and a further 0.7, making -0.71, well past the normal cap
// of 0.19. The numpad key gives z only its normal -0.01.
TEST(HeroControl, BoostSteersHardOnArrowsOnly) {
  PlayHost host;
  TWorld& w = host.World();
  w.PowerTime[1] = 10;
  host.SetKey(kLeft, true);
  host.SetKey(104, true); // numpad 8: normal steering only
  UpdateHeroInput(host.Form());
  EXPECT_FLOAT_EQ(host.Hero().Vel.x, -0.71f);
  EXPECT_FLOAT_EQ(host.Hero().Vel.z, -0.01f);
  EXPECT_EQ(host.Form().BlurActive, 1);
  // Stops the test if the count is off, because the loop below reads items 1 to 45.
  ASSERT_EQ(w.Effects.Count, 45);
  EXPECT_EQ(w.PowerTime[1], 9);
  const TVec3 p = host.Hero().Pos;
  for (int i = 1; i <= 45; ++i) { // blue sparkles around and above the head
    const TEffect& e = w.Effects.Items[i];
    EXPECT_LE(std::fabs(e.Pos.x - p.x), 0.4f) << i;
    // The 1e-6 absorbs float rounding when the offset is added to the hero's height.
    EXPECT_GE(e.Pos.y, p.y + 0.15f - 1e-6f) << i;
    EXPECT_LT(e.Pos.y, p.y + 0.3f) << i;
    EXPECT_EQ(e.Color.b, 1.0f);
    EXPECT_EQ(e.Color.r, 0.4f);
    EXPECT_EQ(e.Color.a, 1.0f);
    EXPECT_EQ(e.Life, 70);
  }

  w.PowerTime[1] = 1; // the last steps only sparkle
  // Clears the speed left by the boosted step, so the -0.01 below shows a normal push and nothing
  // more.
  host.Hero().Vel = {0, 0, 0};
  UpdateHeroInput(host.Form());
  EXPECT_FLOAT_EQ(host.Hero().Vel.x, -0.01f);
  EXPECT_EQ(host.Form().BlurActive, 1);
  EXPECT_EQ(w.PowerTime[1], 0);
  // The blur is switched off by the first step that starts with the timer at 0, not by the step
  // that brings it there.
  UpdateHeroInput(host.Form()); // the boost is over: so is the blur
  EXPECT_EQ(host.Form().BlurActive, 0);
}

// Each timer drops by one per step and stops at 0; the second call shows that BallFreezeTime does
// not go negative. Anim is derived from half the ability time, truncated, using the 9 from before
// the countdown.
TEST(HeroControl, TimersRunDownAndHoldTheMouthOpen) {
  PlayHost host;
  TWorld& w = host.World();
  w.AbilityTime[1] = 9;
  w.BallFreezeTime = 1;
  host.Body().HoverTime = 1;
  UpdateHeroInput(host.Form());
  EXPECT_EQ(host.Hero().Anim, 4.0f); // Trunc(4.5)
  EXPECT_EQ(w.AbilityTime[1], 8);
  EXPECT_EQ(w.BallFreezeTime, 0);
  EXPECT_EQ(host.Body().HoverTime, 0);
  UpdateHeroInput(host.Form());
  EXPECT_EQ(w.BallFreezeTime, 0);
}

// The last three fields are the timers right after firing, before any countdown. Heroes 1 and 4
// add a shot and run AbilityTime, hero 2 runs PowerTime, and heroes 3 and 5 run HoverTime, whose
// trail starts only with the following step.
struct AbilityCase {
  int32_t hero;
  int32_t effects; // effects added by the firing step
  int32_t ability, power, hover;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the same
// namespace as AbilityCase. It labels the parameter in failure messages.
void PrintTo(const AbilityCase& c, std::ostream* os) {
  *os << "hero " << c.hero;
}

class HeroAbility : public ::testing::TestWithParam<AbilityCase> {};

TEST_P(HeroAbility, FiresWithShiftOnAFullCharge) {
  const AbilityCase& c = GetParam();
  PlayHost host;
  TWorld& w = host.World();
  w.Hero = c.hero;
  w.Charge[1] = 200;
  // A charge of exactly 200 is already full, so it neither grows nor fires without Shift.
  UpdateHeroInput(host.Form()); // a full charge waits for Shift
  EXPECT_EQ(host.SoundCount("Special"), 0);
  EXPECT_EQ(w.Charge[1], 200);
  EXPECT_EQ(w.Effects.Count, 0);
  host.SetKey(kShift, true);
  UpdateHeroInput(host.Form());
  EXPECT_EQ(host.SoundCount("Special"), 1);
  EXPECT_EQ(w.Charge[1], 0);
  EXPECT_EQ(w.Effects.Count, c.effects);
  EXPECT_EQ(w.AbilityTime[1], c.ability);
  EXPECT_EQ(w.PowerTime[1], c.power);
  EXPECT_EQ(host.Body().HoverTime, c.hover);
}

INSTANTIATE_TEST_SUITE_P(Heroes, HeroAbility,
                         ::testing::Values(AbilityCase{1, 1, 30, 0, 0}, AbilityCase{2, 0, 0, 25, 0},
                                           AbilityCase{3, 0, 0, 0, 90}, AbilityCase{4, 1, 30, 0, 0},
                                           AbilityCase{5, 0, 0, 0, 20}));

TEST(HeroAbility, FlashesOfHeroesSixAndSevenNeverReplaceAFadeOut) {
  for (int32_t hero : {6, 7}) {
    for (float speed : {0.0f, -0.04f}) {
      PlayHost host;
      TWorld& w = host.World();
      w.Hero = hero;
      w.Charge[1] = 200;
      w.FadeColor = {0, 0, 0, 0.3f};
      w.FadeSpeed = speed;
      host.SetKey(kShift, true);
      UpdateHeroInput(host.Form());
      EXPECT_EQ(w.FadeSpeed, speed < 0 ? speed : 0.1f) << hero;
      EXPECT_EQ(w.FadeColor.a, speed < 0 ? 0.3f : (hero == 6 ? 0.5f : 0.7f)) << hero;
    }
  }
}

using named_case::PrintTo;

// The heading h points along (cos h, -sin h) in x and z, so a quarter turn faces minus z. For that
// case the offset is (0, -0.1) and the velocity is (0.02, -0.03 - 0.09) = (0.02, -0.12).
struct ShotCase {
  const char* name;
  int32_t hero;
  float heading;
  float dx, dz; // offset of the shot from the head: 0.1 along the heading
  float vx, vz; // the hero's (0.02, -0.03) plus 0.09 along the heading
  int32_t kind, life;
  float red;
};

class HeroShot : public ::testing::TestWithParam<ShotCase> {};

TEST_P(HeroShot, LeavesTheMouthAlongTheHeading) {
  const ShotCase& c = GetParam();
  PlayHost host;
  TWorld& w = host.World();
  w.Hero = c.hero;
  w.Charge[1] = 200;
  host.Hero().Heading = c.heading;
  // A moving hero makes the order visible: with friction first, the RedPlusX shot would get 0.018
  // + 0.09 = 0.108 along x instead of 0.11.
  host.Hero().Vel = {0.02f, 0, -0.03f};
  host.SetKey(kShift, true);
  UpdateHeroInput(host.Form());
  ASSERT_EQ(w.Effects.Count, 1);
  const TEffect& e = w.Effects.Items[1];
  EXPECT_EQ(e.Kind, c.kind);
  EXPECT_EQ(e.Life, c.life);
  // A tolerance is needed because float multiples of pi are inexact, so the sine or cosine that
  // should vanish leaves a tiny remainder.
  EXPECT_NEAR(e.Pos.x - host.Hero().Pos.x, c.dx, 1e-6);
  EXPECT_NEAR(e.Pos.z - host.Hero().Pos.z, c.dz, 1e-6);
  // Friction acted on the hero after the shot: the shot keeps the speed it had before.
  EXPECT_NEAR(e.Vel.x, c.vx, 1e-6);
  EXPECT_NEAR(e.Vel.z, c.vz, 1e-6);
  EXPECT_FLOAT_EQ(e.Size, 0.11f);
  EXPECT_NEAR(e.Color.r, c.red, 1e-6);
  EXPECT_EQ(e.Spin.x, 0);
  EXPECT_EQ(e.Spin.y, 0);
  EXPECT_FLOAT_EQ(e.Spin.z, -0.0009f);
  EXPECT_EQ(e.Extra, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Headings, HeroShot,
    ::testing::Values(
        ShotCase{"RedPlusX", 1, 0, 0.1f, 0, 0.11f, -0.03f, TEffectKind::RedShot, 37, 1},
        ShotCase{"RedMinusZ", 1, kPi / 2, 0, -0.1f, 0.02f, -0.12f, TEffectKind::RedShot, 37, 1},
        ShotCase{"RedMinusX", 1, kPi, -0.1f, 0, -0.07f, -0.03f, TEffectKind::RedShot, 37, 1},
        ShotCase{"RedPlusZ", 1, 3 * kPi / 2, 0, 0.1f, 0.02f, 0.06f, TEffectKind::RedShot, 37, 1},
        ShotCase{"YellowPlusX", 4, 0, 0.1f, 0, 0.11f, -0.03f, TEffectKind::YellowShot, 41, 0.8f},
        ShotCase{"YellowPlusZ", 4, 3 * kPi / 2, 0, 0.1f, 0.02f, 0.06f, TEffectKind::YellowShot, 41,
                 0.8f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeroAbility, HoverTrailsByHero) {
  // Hero 3 leaves fire, hero 5 grey smoke under a shield, down to the last hover step; the
  // others nothing.
  struct Case {
    int32_t hero;
    int effects;
    float red;
    bool shield;
  };
  for (const Case& c : {Case{3, 2, 0.96f, false}, Case{5, 2, 0.4f, true}, Case{4, 0, 0, false},
                        Case{2, 0, 0, false}}) {
    PlayHost host;
    TWorld& w = host.World();
    w.Hero = c.hero;
    // Set by hand for heroes 2 and 4 as well, which shows that the trail is chosen by hero number
    // and not by the timer alone. With 1 left, this is the last step that can leave a trail.
    host.Body().HoverTime = 1;
    host.Hero().Vel = {0.1f, -0.2f, 0.05f};
    UpdateHeroInput(host.Form());
    ASSERT_EQ(w.Effects.Count, c.effects) << c.hero;
    for (int i = 1; i <= c.effects; ++i) {
      const TEffect& e = w.Effects.Items[i];
      EXPECT_EQ(e.Kind, TEffectKind::Ring);
      EXPECT_EQ(e.Color.r, c.red) << c.hero;
      EXPECT_EQ(e.Color.g, c.hero == 3 ? 0.6f : 0.4f) << c.hero;
      EXPECT_EQ(e.Color.b, c.hero == 3 ? 0.2f : 0.4f) << c.hero;
      EXPECT_EQ(e.Life, 70);
      // (0.1 vx, 0.5 vy + 0.0025, 0.1 vz) of the hero's (0.1, -0.2, 0.05)
      EXPECT_FLOAT_EQ(e.Vel.x, 0.01f);
      // 0.5 * -0.2 + 0.0025 = -0.0975. As with shots, the speed is the one from before friction.
      EXPECT_FLOAT_EQ(e.Vel.y, -0.0975f);
      EXPECT_FLOAT_EQ(e.Vel.z, 0.005f);
      EXPECT_LE(e.Pos.y, host.Hero().Pos.y - 0.15f + 1e-6f);
    }
    EXPECT_EQ(host.Body().Shield, c.shield ? 1 : 0) << c.hero;
    // The shield and the invulnerability come together, and only for hero 5.
    EXPECT_EQ(host.Body().Invulnerability, c.shield ? 22.0f : 0.0f) << c.hero;
  }
}

TEST(HeroAbility, SuperJumpThenShieldedSlowFall) {
  PlayHost host;
  TWorld& w = host.World();
  w.Hero = 5;
  w.Difficulty = 1;
  w.Charge[1] = 200;
  // The hero is already rising, so an ordinary jump would be refused; the ability adds 0.16 all
  // the same.
  host.Hero().Vel.y = 0.2f;
  host.SetKey(kShift, true);
  UpdateHeroInput(host.Form());
  EXPECT_FLOAT_EQ(host.Hero().Vel.y, 0.36f);
  host.ReleaseAll();
  // The shield, blur and two trail effects appear in this step, not in the firing one, and the
  // hover timer goes from 20 to 19.
  UpdateHeroInput(host.Form());
  EXPECT_EQ(host.Body().Invulnerability, 22.0f);
  EXPECT_EQ(host.Body().Shield, 1);
  EXPECT_EQ(host.Form().BlurActive, 1);
  EXPECT_EQ(w.Effects.Count, 2);
  EXPECT_EQ(host.Body().HoverTime, 19);
}

TEST(HeroAbility, HeroSixFreezesTheBalls) {
  PlayHost host;
  TWorld& w = host.World();
  w.Hero = 6;
  w.Charge[1] = 200;
  AddBall(w, 2, {40, 2, 40}, {}, 15);
  AddBall(w, 3, {41, 2, 40}, {}, 15);
  host.SetKey(kShift, true);
  UpdateHeroInput(host.Form());
  EXPECT_EQ(w.BallFreezeTime, 124);
  ASSERT_EQ(w.Effects.Count, 12);
  // Six passes over the two balls: a small green spark at each, just above it.
  for (int i = 1; i <= 12; ++i) {
    const TEffect& e = w.Effects.Items[i];
    // Each pass visits the balls in order, so odd items belong to the ball at x = 40 and even ones
    // to the ball at x = 41.
    const float bx = i % 2 ? 40.0f : 41.0f;
    EXPECT_LE(std::fabs(e.Pos.x - bx), 0.025f) << i;
    EXPECT_LE(std::fabs(e.Pos.z - 40), 0.025f) << i;
    EXPECT_GT(e.Pos.y, 2.03f - 1e-6f) << i;
    EXPECT_LE(e.Pos.y, 2.06f + 1e-6f) << i;
    EXPECT_EQ(e.Color.r, 0.3f);
    EXPECT_EQ(e.Color.g, 0.9f);
    EXPECT_EQ(e.Color.b, 0.1f);
    EXPECT_EQ(e.Size, 0.15f);
    EXPECT_EQ(e.Life, 70);
    EXPECT_EQ(e.Spin.z, 0);
    EXPECT_FLOAT_EQ(e.Vel.y, 0.0025f);
  }
}

TEST(HeroAbility, HeroSevenFreezesUnitsCloserThanNine) {
  PlayHost host;
  TWorld& w = host.World();
  w.Hero = 7;
  w.Charge[1] = 200;
  const float x = host.Hero().Pos.x, z = host.Hero().Pos.z;
  // AddUnit returns 0 when nothing was spawned, so the assertions below keep a failed spawn from
  // being read as unit 0.
  int32_t near = host.AddUnit(2, x + 8.9f, z);
  int32_t far = host.AddUnit(2, x, z + 9.1f);
  ASSERT_GT(near, 0);
  ASSERT_GT(far, 0);
  host.SetKey(kShift, true);
  UpdateHeroInput(host.Form());
  EXPECT_EQ(w.FreezeDelay[near], 88);
  EXPECT_EQ(w.FreezeDelay[far], 0);
  // The hero is at distance 0 from itself and must still be left out of the freeze.
  EXPECT_EQ(w.FreezeDelay[1], 0);
  // Ten rings for the near unit and none for the far one.
  ASSERT_EQ(w.Effects.Count, 10);
  EXPECT_FLOAT_EQ(w.Effects.Items[1].Size, 1.8f * w.Units[near].Radius);
  const TVec3 u = w.Units[near].Pos;
  for (int i = 1; i <= 10; ++i) { // pink rings from 0.35 to 0.6 above the unit
    const TEffect& e = w.Effects.Items[i];
    EXPECT_GT(e.Pos.y, u.y + 0.35f - 1e-6f) << i;
    EXPECT_LE(e.Pos.y, u.y + 0.6f + 1e-6f) << i;
    EXPECT_LE(std::fabs(e.Pos.x - u.x), 0.025f) << i;
    EXPECT_EQ(e.Color.r, 0.9f);
    EXPECT_EQ(e.Color.g, 0.3f);
    EXPECT_EQ(e.Life, 140);
  }
}

TEST(HeroAbility, HeroSevenRingsAreSizedByTheUnitsRadius) {
  PlayHost host;
  TWorld& w = host.World();
  w.Hero = 7;
  w.Charge[1] = 200;
  const float x = host.Hero().Pos.x, z = host.Hero().Pos.z;
  float dx = 0;
  // The assertion evaluates its argument once, so dx advances to 2, 4, 6 and 8, which keeps all
  // four units inside the freezing distance of 9.
  for (int32_t kind : {2, 4, 10, 14}) ASSERT_GT(host.AddUnit(kind, x + (dx += 2), z), 0);
  host.SetKey(kShift, true);
  UpdateHeroInput(host.Form());
  ASSERT_EQ(w.Effects.Count, 40);
  for (int32_t i = 1; i <= w.Effects.Count; ++i) {
    // Rings come in runs of ten per unit, and units are numbered from 2, after the hero: items 1
    // to 10 belong to unit 2, and items 31 to 40 to unit 5.
    const float radius = w.Units[2 + (i - 1) / 10].Radius;
    // 1.8 times 0.38 rounds differently in single precision
    EXPECT_EQ(w.Effects.Items[i].Size, static_cast<float>(1.8 * radius)) << i;
  }
}
