/*
 * Steps a small rule world with UpdateBalls and checks how balls are thrown, moved, turned,
 * bounced and removed. Chance is steered through the global RandSeed: a test looks for a seed
 * whose next draws give the wanted outcome, sets it and then steps, so nothing may draw in
 * between. The fixture puts a spawner near the creature, and tests about flight overwrite that
 * entry with {0, 0} so that no new ball joins in. The ball list counts from 1 and fills a hole
 * with its last ball.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "effect_fixture.h"
#include "game/balls.h"
#include "game/random.h"

namespace {

// The first seed from which the generator's next draws satisfy the test.
uint32_t SeedWhere(const std::function<bool()>& draws) {
  // The loop has no upper bound, so a condition that no seed can meet would hang the test.
  for (uint32_t seed = 1;; ++seed) {
    RandSeed = seed;
    // The draws have moved RandSeed on by now, so the caller must assign the returned seed again
    // to replay them.
    if (draws()) return seed;
  }
}

class Balls : public ::testing::Test {
protected:
  TRuleWorld t;

  void SetUp() override {
    t.w.BallSpawners[0] = {66, 64};
    // A height of 4 is in quarters and puts the spawner's top at 1.0; the centre of the cell is
    // (66.5, 64.5).
    t.w.Cell(66, 64) = {4, TDecorKind::BallSpawner, 1, 0};
  }

  TBall& AddTestBall(TVec3 pos, TVec3 vel, float life = 15) {
    AddBall(t.w, 2, pos, vel, life);
    // The reference names a slot, not a ball: once a ball is removed, the same slot may hold
    // another one.
    return t.w.Balls[t.w.BallCount];
  }
};

} // namespace

TEST_F(Balls, ASpawnerNearTheCreatureThrowsABallWithAPuff) {
  RandSeed = SeedWhere([] { return Random(100) == 1; });
  UpdateBalls(t.f);
  ASSERT_EQ(t.w.BallCount, 1);
  const TBall& b = t.w.Balls[1];
  EXPECT_GE(b.Kind, 1);
  EXPECT_LE(b.Kind, 7);
  // A thrown ball is already stepped in the call that throws it, so one step's 0.025 is gone from
  // its life of 15.
  EXPECT_EQ(b.Life, static_cast<float>(15.0 - 0.025));
  EXPECT_EQ(b.Scale, 1.0f);
  // The sideways speed is at most 0.045, so a single step stays inside the tolerance of 0.05.
  EXPECT_NEAR(b.Pos.x, 66.5f, 0.05f);
  EXPECT_NEAR(b.Pos.z, 64.5f, 0.05f);
  EXPECT_GT(b.Pos.y, 1.5f); // thrown from 0.5 above the spawner's top at 1.0
  ASSERT_EQ(t.w.Effects.Count, 15);
  for (int i = 1; i <= 15; ++i) {
    const TEffect& e = t.w.Effects.Items[i];
    ASSERT_TRUE(e.Kind == 1 || e.Kind == 2);
    ASSERT_EQ(e.Life, 43);
    ASSERT_GE(e.Color.a, 0.5f);
    // The smallest upward offset is 0.075, and half of it is added to 2.0, so the lowest puff
    // starts at 2.0375.
    ASSERT_GT(e.Pos.y, 2.0f);
  }
}

// The throw's draws in order at full precision: velocity, kind, then each puff's offset, kind,
// alpha and size.
TEST(BallThrow, DrawsEveryValueInOrder) {
  uint32_t seed = 0;
  for (int n = 0; n < 8; ++n) {
    // The search goes on from the previous seed, which gives eight different throws.
    do {
      RandSeed = ++seed;
    } while (Random(100) != 1);
    TRuleWorld t;
    t.w.BallSpawners[0] = {66, 64};
    t.w.Cell(66, 64) = {4, TDecorKind::BallSpawner, 1, 0}; // top at 1.0
    RandSeed = seed;
    UpdateBalls(t.f);

    // Replays the draws of the step just made. The statements below must keep their order, because
    // they all take from one generator; the first draw was the throw's own chance and is dropped.
    RandSeed = seed;
    Random(100);
    const float vx = static_cast<float>(0.09 * Random() - 0.045);
    const float vy = static_cast<float>(0.15 + 0.07 * Random());
    const float vz = static_cast<float>(0.09 * Random() - 0.045);
    const int32_t kind = Random(7) + 1;
    ASSERT_EQ(t.w.BallCount, 1);
    const TBall& b = t.w.Balls[1];
    EXPECT_EQ(b.Kind, kind) << seed;
    EXPECT_EQ(b.Vel.x, vx) << seed;
    EXPECT_EQ(b.Vel.z, vz) << seed;
    // Vel.y has lost gravity by now, so the drawn speed is checked through the height: the ball
    // moves before gravity is taken.
    EXPECT_EQ(b.Pos.y, 1.5f + vy) << seed; // stepped once after the throw
    ASSERT_EQ(t.w.Effects.Count, 15);
    for (int i = 1; i <= 15; ++i) {
      const float dx = static_cast<float>(0.2 * Random() - 0.1);
      const float dy = static_cast<float>(0.075 + 0.075 * Random());
      const float dz = static_cast<float>(0.2 * Random() - 0.1);
      const int32_t puffKind = Random(2) + 1;
      const float alpha = static_cast<float>(0.5 + 0.5 * Random());
      const float size = static_cast<float>(0.3 + 0.1 * Random());
      const TEffect& e = t.w.Effects.Items[i];
      EXPECT_EQ(e.Kind, puffKind) << seed << " " << i;
      EXPECT_EQ(e.Pos.x, static_cast<float>(66.5 + dx / 8.0)) << seed << " " << i;
      EXPECT_EQ(e.Pos.y, static_cast<float>(1.0 + 1 + dy / 2.0)) << seed << " " << i;
      EXPECT_EQ(e.Pos.z, static_cast<float>(64.5 + dz / 8.0)) << seed << " " << i;
      EXPECT_EQ(e.Vel.x, static_cast<float>(dx / 35.5)) << seed << " " << i;
      EXPECT_EQ(e.Color.a, alpha) << seed << " " << i;
      EXPECT_EQ(e.Size, size) << seed << " " << i;
    }
  }
}

TEST_F(Balls, AnEmptyLevelGetsASecondChanceOfOneInTen) {
  // The second draw happens only if the first one misses, which is the order the step uses.
  const uint32_t seed = SeedWhere([] { return Random(100) != 1 && Random(10) == 1; });
  RandSeed = seed;
  UpdateBalls(t.f);
  EXPECT_EQ(t.w.BallCount, 1);

  TRuleWorld u; // the same draws with a ball present throw nothing
  u.w.BallSpawners[0] = {66, 64};
  AddBall(u.w, 3, {20, 5, 20}, {0, 0, 0}, 15);
  RandSeed = seed;
  UpdateBalls(u.f);
  EXPECT_EQ(u.w.BallCount, 1);
  EXPECT_EQ(u.w.Effects.Count, 0);
}

TEST_F(Balls, ASpawnerThrowsOnlyWithinTenOfTheCreature) {
  // The distances are 66.5 - 56.52 = 9.98 and 66.5 - 56.48 = 10.02, one on either side of the
  // limit.
  for (auto [x, throws] : {std::pair{56.52f, true}, std::pair{56.48f, false}}) {
    // Drops the ball of the previous round, so that the count shows this round's throw alone.
    t.w.BallCount = 0;
    t.Hero().Pos = {x, 0.5f, 64.5f}; // the spawner's centre is at x 66.5
    RandSeed = SeedWhere([] { return Random(100) == 1; });
    UpdateBalls(t.f);
    EXPECT_EQ(t.w.BallCount, throws ? 1 : 0) << x;
  }
}

TEST_F(Balls, ABallTurnsWithinReachOfTheCreature) {
  // Reach 0.4 x Scale + 0.21 = 0.61 from the head, after the ball's move of (0.02, 0.02).
  t.w.BallSpawners[0] = {0, 0};
  const TVec3 p = t.Hero().Pos;
  for (auto [dx, turns] : {std::pair{0.6f, true}, std::pair{0.62f, false}}) {
    t.w.BallCount = 0;
    // Starting one move back puts the ball exactly dx from the head, level in y and z, when its
    // distance is tested.
    TBall& b = AddTestBall({p.x + dx - 0.02f, p.y, p.z - 0.02f}, {0.02f, 0, 0.02f});
    UpdateBalls(t.f);
    // The draw may flip x, z or both, so a negative speed on either axis counts as a turn and no
    // seed is needed.
    EXPECT_EQ(b.Vel.x < 0 || b.Vel.z < 0, turns) << dx;
  }
}

TEST_F(Balls, AFarSpawnerAndAFullListThrowNoBall) {
  t.Hero().Pos = {76.5f, 0.5f, 64.5f}; // exactly 10 away
  RandSeed = SeedWhere([] { return Random(100) == 1; });
  UpdateBalls(t.f);
  EXPECT_EQ(t.w.BallCount, 0);

  t.Hero().Pos = {64.5f, 0.5f, 64.5f};
  for (int i = 0; i < kMaxBalls; ++i) AddBall(t.w, 1, {30, 5, 30}, {0, 0, 0}, 15);
  RandSeed = SeedWhere([] { return Random(100) == 1; });
  UpdateBalls(t.f);
  EXPECT_EQ(t.w.BallCount, kMaxBalls);
  EXPECT_EQ(t.w.Effects.Count, 15); // the puff still comes
}

TEST_F(Balls, ABallFallsAndBouncesOffTheGround) {
  t.w.BallSpawners[0] = {0, 0};
  t.FlatBoard(4); // ground at 1.0
  TBall& b = AddTestBall({40.5f, 1.05f, 40.5f}, {0.01f, -0.1f, 0});
  UpdateBalls(t.f);
  EXPECT_FLOAT_EQ(b.Pos.x, 40.51f);
  // The step that goes through the ground changes the speed but leaves the ball at 1.05 - 0.1 =
  // 0.95, below the ground of 1.0.
  EXPECT_FLOAT_EQ(b.Pos.y, 0.95f);
  EXPECT_EQ(b.Ground, 1.0f);
  // The bounce speed is 0.05 + 0.2 R, with the step's first draw.
  for (uint32_t seed : {3u, 99u}) {
    // Reads the draw ahead and then rewinds the seed, so that the step uses the same number.
    RandSeed = seed;
    const double r = Random();
    RandSeed = seed;
    // Lifts the ball back above the ground, so that the next step crosses it again.
    b.Pos.y = 1.05f;
    b.Vel.y = -0.1f;
    UpdateBalls(t.f);
    EXPECT_FLOAT_EQ(b.Vel.y, static_cast<float>(0.05 + 0.2 * r)) << seed;
  }
}

// The level's gravity factor times the step's gravity, taken from the speed in one rounding.
TEST_F(Balls, GravityIsTakenInOneRounding) {
  t.w.BallSpawners[0] = {0, 0};
  t.w.Params().Gravity = 1.2f;
  TBall& b = AddTestBall({40.5f, 5, 40.5f}, {0, 0.006f, 0});
  UpdateBalls(t.f);
  // The product is kept in double: 0.006 - 0.018 * 1.2 is about -0.0156, and rounding the product
  // to float first could change the last bit.
  EXPECT_EQ(b.Vel.y, static_cast<float>(0.006f - double(0.018f) * 1.2f));
}

TEST_F(Balls, FrozenBallsStandStillFallButNeverRiseOrBounce) {
  t.w.BallSpawners[0] = {0, 0};
  t.FlatBoard(4);
  t.w.BallFreezeTime = 50;
  TBall& b = AddTestBall({40.5f, 1.5f, 40.5f}, {0.03f, 0.1f, 0.02f});
  UpdateBalls(t.f); // the speed it had still lifts it once; then it is cut to 0
  EXPECT_FLOAT_EQ(b.Pos.y, 1.6f);
  EXPECT_EQ(b.Vel.y, 0);
  UpdateBalls(t.f);
  EXPECT_FLOAT_EQ(b.Pos.y, 1.6f);
  EXPECT_FLOAT_EQ(b.Vel.y, -0.018f);
  // Two steps are already done, so this makes 60 in all and the life ends at 15 - 60 * 0.025 =
  // 13.5.
  for (int i = 2; i < 60; ++i) UpdateBalls(t.f);
  EXPECT_EQ(b.Pos.x, 40.5f);
  EXPECT_EQ(b.Pos.z, 40.5f);
  // A frozen ball comes to rest exactly on the ground with no speed, where a moving one would get
  // its bounce speed.
  EXPECT_EQ(b.Pos.y, 1.0f);
  EXPECT_EQ(b.Vel.y, 0);
  EXPECT_NEAR(b.Life, 13.5f, 1e-3f);
}

TEST_F(Balls, ABallShrinksAwayOnceItsLifeHasRunOut) {
  t.w.BallSpawners[0] = {0, 0};
  t.FlatBoard(4);
  AddTestBall({40.5f, 1.0f, 40.5f}, {0, 0, 0}, 0.05f);
  // Repeats the float arithmetic instead of dividing, since rounding decides the count. Taking
  // 0.025 from 0.05f twice leaves a tiny positive life, so the shrinking starts in the third step,
  // not the second.
  float life = 0.05f, scale = 1;
  int expected = 0;
  do {
    ++expected;
    life = static_cast<float>(life - 0.025);
    if (life <= 0) scale = static_cast<float>(scale - 0.02);
  } while (scale > 0);
  int steps = 0;
  // The cap turns a ball that never goes away into a failure instead of a hang.
  while (t.w.BallCount > 0 && steps < 1000) {
    UpdateBalls(t.f);
    ++steps;
  }
  EXPECT_EQ(steps, expected);
}

TEST_F(Balls, ABallFallingOffADryBoardIsRemovedBelowMinusEight) {
  t.w.BallSpawners[0] = {0, 0};
  t.w.Floor = -200;
  t.FlatBoard(0); // every cell reads the floor
  // One step takes the ball from -7.95 to -8.05, just past the limit, while the floor at -200 is
  // far too low to stop it.
  AddTestBall({40.5f, -7.95f, 40.5f}, {0, -0.1f, 0});
  UpdateBalls(t.f);
  EXPECT_EQ(t.w.BallCount, 0);
}

TEST_F(Balls, TheBallMovedIntoAHoleWaitsForTheNextStep) {
  t.w.BallSpawners[0] = {0, 0};
  AddTestBall({40.5f, -7.95f, 40.5f}, {0, -0.1f, 0}); // falls out
  AddTestBall({41.5f, 5, 41.5f}, {0, -0.1f, 0});
  AddTestBall({42.5f, 5, 42.5f}, {0, -0.1f, 0});
  UpdateBalls(t.f);
  ASSERT_EQ(t.w.BallCount, 2);
  // The third ball has filled slot 1 while the loop went on to slot 2. Stepping it as well would
  // have put it at 4.9.
  EXPECT_EQ(t.w.Balls[1].Pos.x, 42.5f);
  EXPECT_EQ(t.w.Balls[1].Pos.y, 5.0f); // not stepped yet
  EXPECT_LT(t.w.Balls[2].Pos.y, 5.0f);
}

// Random(3) picks the turn: 0 both axes, 1 only x, 2 only z.
TEST_F(Balls, TheTurnFollowsItsDraw) {
  t.w.BallSpawners[0] = {0, 0};
  const TVec3 p = t.Hero().Pos;
  for (int32_t draw : {0, 1, 2}) {
    t.w.BallCount = 0;
    // One move brings the ball right onto the creature's position, so the touch is certain and
    // just the draw decides the axes.
    TBall& b = AddTestBall({p.x - 0.02f, p.y, p.z - 0.02f}, {0.02f, 0, 0.02f});
    RandSeed = SeedWhere([draw] { return Random(3) == draw; });
    UpdateBalls(t.f);
    EXPECT_EQ(b.Vel.x, draw == 2 ? 0.02f : -0.02f) << draw;
    EXPECT_EQ(b.Vel.z, draw == 1 ? 0.02f : -0.02f) << draw;
  }
}

TEST_F(Balls, LeavingGroundForOpenWaterOrTouchingTheCreatureTurnsTheBall) {
  t.w.BallSpawners[0] = {0, 0};
  t.w.Cell(40, 40) = {4, 0, 1, 0};
  // From ground onto the open water of the next cell.
  TBall& b = AddTestBall({40.99f, 3, 40.5f}, {0.02f, 0, 0.01f});
  // Ground holds what the ball had under it before this step. The move from 40.99 to 41.01 enters
  // a cell without a piece, and that change from ground to water causes the turn.
  b.Ground = 1;
  // Touching the creature.
  TBall& c = AddTestBall({64.5f, 0.6f, 64.6f}, {0.01f, 0, 0.02f});
  // With no ground before the step, leaving ground cannot be the cause, so a turn must come from
  // the touch.
  c.Ground = 0;
  // Already over the water: it keeps its course.
  TBall& d = AddTestBall({50.5f, 3, 50.5f}, {0.02f, 0, 0.01f});
  d.Ground = 0;
  UpdateBalls(t.f);
  EXPECT_TRUE(b.Vel.x < 0 || b.Vel.z < 0);
  EXPECT_TRUE(c.Vel.x < 0 || c.Vel.z < 0);
  EXPECT_EQ(d.Vel.x, 0.02f);
  EXPECT_EQ(d.Vel.z, 0.01f);
}
