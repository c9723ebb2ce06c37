#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "engine/delphi_math.h"
#include "game/creature.h"
#include "hero_fixture.h"
#include "support/named_case.h"

namespace {

constexpr double kPi = std::numbers::pi;

// From the catch (EatProgress 0.1) the single-precision sum of 0.1 a step is 2.9999998 after 29
// steps: the swallow comes at the 30th, with "Eat" at steps 9, 19 and 30.
constexpr int kChewSteps = 30;
constexpr int kChewEats = 3;

// A body of n segments in a line behind the head (heading 0 faces +x).
void LayBody(PlayHost& host, int32_t n) {
  TUnitBody& body = host.Body();
  body.SegmentCount = n;
  for (int k = 1; k <= n; ++k)
    body.Segment(k).Pos = {host.Hero().Pos.x - 0.3f * k, host.Hero().Pos.y, host.Hero().Pos.z};
  ComputeSegmentScales(host.Form());
}

// Tongue out with a ball of the kind at the head: it is caught in the first step.
int32_t CatchBall(PlayHost& host, int32_t kind) {
  TWorld& w = host.World();
  AddBall(w, kind, host.Hero().Pos, {}, 15);
  host.Hero().ActState = 1;
  UpdateUnits(host.Form());
  return w.BallCount;
}

} // namespace

TEST(CreatureTongue, GoesOutToItsLimitAndComesBack) {
  PlayHost host;
  TUnit& u = host.Hero();
  u.ActState = 1;
  const float out[] = {4.7f, 9.4f, 14.1f, 17.0f};
  for (float want : out) {
    UpdateUnits(host.Form());
    EXPECT_NEAR(u.Anim, want, 1e-5);
  }
  EXPECT_EQ(u.ActState, 2);
  EXPECT_EQ(host.SoundCount("Lick"), 1);
  const double back = 3 + 17 / 11.0;
  for (int k = 1; k <= 3; ++k) {
    UpdateUnits(host.Form());
    EXPECT_NEAR(u.Anim, 17 - k * back, 1e-5);
    EXPECT_EQ(u.ActState, 2);
  }
  UpdateUnits(host.Form());
  EXPECT_EQ(u.Anim, 0);
  EXPECT_EQ(u.ActState, 0);
}

TEST(CreatureTongue, StopsWhereTheOldTipIsInsideSomething) {
  PlayHost host;
  TUnit& u = host.Hero();
  host.World().Cell(31, 30).Decor = 1; // a fir tree on the next cell in +x
  u.TongueMax = 45;                    // 7.5 per step: tips at 30.5 + 0.0441 x 0, 7.5, 15
  u.ActState = 1;
  UpdateUnits(host.Form());
  UpdateUnits(host.Form());
  EXPECT_EQ(u.ActState, 1);
  UpdateUnits(host.Form());
  EXPECT_EQ(u.ActState, 2);
  EXPECT_FLOAT_EQ(u.Anim, 22.5f);
  EXPECT_EQ(host.SoundCount("Lick"), 1);
}

TEST(CreatureTongue, TipFollowsTheHeadingInDoublePrecision) {
  // At heading 0.0345 the single-precision cosine moves the point by one float step.
  PlayHost host;
  host.Hero().Heading = 0.0345f;
  AddBall(host.World(), 2, {30.7f, host.Hero().Pos.y, 30.5f}, {}, 15);
  host.Hero().ActState = 1;
  UpdateUnits(host.Form());
  // Dragged through the three probe points, it ends on the last: a third of 0.21 x 0.21 x 4.7.
  const TBall& ball = host.World().Balls[1];
  EXPECT_EQ(ball.Pos.x, 30.5690498f);
  EXPECT_EQ(ball.Pos.z, 30.4976177f);
}

TEST(CreatureTongue, DragsABallFromTheTipIntoTheMouth) {
  // Tongue at its full 17 coming back: the ball at the tip is dragged to the third probe point
  // each step (0.0441 x Anim / 3 ahead) until it lies within 0.1 of the head.
  PlayHost host;
  TUnit& u = host.Hero();
  const TVec3 head = u.Pos;
  u.Anim = 17;
  u.ActState = 2;
  AddBall(host.World(), 2, {static_cast<float>(head.x + 0.0441 * 17), head.y, head.z}, {}, 15);
  const TBall& ball = host.World().Balls[1];
  const float ahead[] = {0.183082f, 0.116264f};
  for (float want : ahead) {
    UpdateUnits(host.Form());
    EXPECT_NEAR(ball.Pos.x - head.x, want, 1e-5);
    EXPECT_EQ(u.EatenBall, 0);
  }
  UpdateUnits(host.Form());
  EXPECT_EQ(u.EatenBall, 1);
  EXPECT_FLOAT_EQ(u.EatProgress, 0.1f);
}

using named_case::PrintTo;

struct SwallowCase {
  const char* name;
  int32_t segments;
  bool ownKind;
  int32_t wantSegments, wantScore, wantBons;
  uint8_t bigBulgeBefore, wantBigBulge;
  bool shield;
};

class CreatureSwallow : public ::testing::TestWithParam<SwallowCase> {};

TEST_P(CreatureSwallow, RewardsBySegmentsAndBallKind) {
  const SwallowCase& c = GetParam();
  PlayHost host;
  TWorld& w = host.World();
  w.Hero = 3;
  w.BigBulge = c.bigBulgeBefore;
  w.BulgePhase = 20;
  LayBody(host, c.segments);
  int32_t b = CatchBall(host, c.ownKind ? 3 : 5);
  ASSERT_EQ(host.Hero().EatenBall, b);
  ASSERT_FLOAT_EQ(host.Hero().EatProgress, 0.1f);

  for (int s = 1; s < kChewSteps; ++s) UpdateUnits(host.Form());
  EXPECT_GT(host.Hero().EatProgress, 0) << "swallowed early";
  EXPECT_EQ(host.SoundCount("Bon"), 0);
  UpdateUnits(host.Form());

  TUnitBody& body = host.Body();
  EXPECT_EQ(host.Hero().EatProgress, 0);
  EXPECT_EQ(host.Hero().EatenBall, 0);
  EXPECT_EQ(host.Hero().ActState, 2);
  EXPECT_EQ(w.BallCount, 0);
  EXPECT_EQ(host.SoundCount("Eat"), kChewEats);
  EXPECT_EQ(body.SegmentCount, c.wantSegments);
  EXPECT_EQ(w.Score, c.wantScore);
  EXPECT_EQ(host.SoundCount("Bon"), c.wantBons);
  EXPECT_EQ(w.BigBulge, c.wantBigBulge);
  EXPECT_EQ(w.BulgePhase, c.wantBons > 0 ? 0.0f : 20.0f);
  EXPECT_EQ(body.Shield, c.shield ? 1 : 0);
  if (c.shield) {
    EXPECT_EQ(body.Invulnerability, 6.0f);
  }
  EXPECT_EQ(body.Segment(c.wantSegments).Scale, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CreatureSwallow,
    ::testing::Values(SwallowCase{"OwnAt5", 5, true, 7, 64, 1, 0, 1, false},
                      SwallowCase{"OtherAt5", 5, false, 6, 31, 1, 1, 0, false},
                      SwallowCase{"OtherAt0", 0, false, 1, 31, 1, 1, 0, false},
                      SwallowCase{"OwnAt13", 13, true, 15, 64, 2, 0, 1, true},
                      SwallowCase{"OtherAt14", 14, false, 15, 31, 2, 1, 0, true},
                      SwallowCase{"OwnAt23", 23, true, 25, 64, 1, 0, 1, false},
                      SwallowCase{"OwnAt24", 24, true, 25, 64, 1, 0, 0, false},
                      SwallowCase{"OtherAt24", 24, false, 25, 31, 1, 1, 0, false},
                      SwallowCase{"OwnAt25", 25, true, 25, 64, 0, 1, 1, false},
                      SwallowCase{"OtherAt25", 25, false, 25, 31, 0, 1, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CreatureEating, NewSegmentsExtendTheTail) {
  // Facing -z, the body lies along +z from segment 1's resting point 0.294 behind the head,
  // 0.15 apart so that the passes leave it alone: the new segments go on along the line.
  for (bool ownKind : {true, false}) {
    PlayHost host;
    host.World().Hero = 3;
    host.Hero().Heading = static_cast<float>(kPi / 2);
    TUnitBody& body = host.Body();
    const TVec3 head = host.Hero().Pos;
    auto lay = [&] {
      for (int k = 1; k <= 5; ++k)
        body.Segment(k) = {{head.x, head.y, head.z + 0.294f + 0.15f * (k - 1)}, 0, 0, 0, 0.8f};
    };
    body.SegmentCount = 5;
    lay();
    CatchBall(host, ownKind ? 3 : 4);
    for (int s = 0; s < kChewSteps; ++s) {
      lay();
      UpdateUnits(host.Form());
    }
    ASSERT_EQ(body.SegmentCount, ownKind ? 7 : 6);
    EXPECT_NEAR(body.Segment(6).Pos.z, head.z + 0.294f + 0.75f, 1e-4) << ownKind;
    EXPECT_NEAR(body.Segment(6).Pos.x, head.x, 1e-4) << ownKind;
    if (ownKind) {
      EXPECT_NEAR(body.Segment(7).Pos.z, head.z + 0.294f + 0.9f, 1e-4);
    }
  }
}

TEST(CreatureEating, AOneSegmentBodyGrowsWithoutPlacingTheNewSegment) {
  PlayHost host;
  TUnitBody& body = host.Body();
  body.SegmentCount = 1;
  body.Segment(1).Pos = {29.5f, 1.21f, 30.5f};
  body.Segment(2).Pos = {20.5f, 1.21f, 20.5f}; // what the slot held
  ComputeSegmentScales(host.Form());
  CatchBall(host, 4);
  for (int s = 0; s < kChewSteps; ++s) UpdateUnits(host.Form());
  ASSERT_EQ(body.SegmentCount, 2);
  // Left where it was for the passes to pull in: after one step it is still far behind.
  EXPECT_LT(body.Segment(2).Pos.x, 25);
  EXPECT_LT(body.Segment(2).Pos.z, 25);
}

TEST(CreatureEating, JawOpensAndClosesWhileChewing) {
  PlayHost host;
  CatchBall(host, 2);
  float e = 0.1f;
  for (int s = 0; s < 10; ++s) {
    UpdateUnits(host.Form());
    e += 0.1f;
    EXPECT_EQ(host.Hero().Anim, e - Trunc(e) >= 0.5f ? 15.0f : 1.0f);
    EXPECT_EQ(host.World().Balls[1].Pos.x, 0);
  }
}

TEST(CreatureEating, TheChewedBallFollowsItsSlot) {
  PlayHost host;
  TWorld& w = host.World();
  AddBall(w, 6, {50, 2, 50}, {}, 15);
  AddBall(w, 7, {52, 2, 50}, {}, 15);
  ASSERT_EQ(CatchBall(host, 2), 3);
  RemoveBall(w, 1); // ball 3 moves into slot 1
  EXPECT_EQ(host.Hero().EatenBall, 1);
  for (int s = 0; s < kChewSteps; ++s) UpdateUnits(host.Form());
  ASSERT_EQ(w.BallCount, 1);
  EXPECT_EQ(w.Balls[1].Kind, 7);
  EXPECT_EQ(w.Score, 31);
}

TEST(CreatureEating, ARemovedBallEndsTheMeal) {
  PlayHost host;
  TWorld& w = host.World();
  LayBody(host, 5);
  CatchBall(host, 2);
  UpdateUnits(host.Form());
  RemoveBall(w, 1);
  UpdateUnits(host.Form());
  EXPECT_EQ(host.Hero().EatProgress, 0);
  EXPECT_EQ(host.Hero().EatenBall, 0);
  EXPECT_EQ(host.Hero().ActState, 2);
  for (int s = 0; s < 40; ++s) UpdateUnits(host.Form());
  EXPECT_EQ(host.Body().SegmentCount, 5);
  EXPECT_EQ(w.Score, 0);
  EXPECT_EQ(host.SoundCount("Bon"), 0);
}

struct LickCase {
  int32_t difficulty;
  float health;
};

void PrintTo(const LickCase& c, std::ostream* os) {
  *os << "difficulty " << c.difficulty;
}

class CreatureLick : public ::testing::TestWithParam<LickCase> {};

TEST_P(CreatureLick, EveryProbePointHitsAnEnemyInReach) {
  PlayHost host;
  TWorld& w = host.World();
  w.Difficulty = GetParam().difficulty;
  const TVec3 p = host.Hero().Pos;
  int32_t e = host.AddUnit(2, p.x + 0.1f, p.z);
  ASSERT_GT(e, 0);
  w.Units[e].Pos.y = p.y;
  host.Body().Invulnerability = 100; // the phone's touch does not hurt
  host.Hero().ActState = 1;
  UpdateUnits(host.Form());
  EXPECT_EQ(w.Score, 15);
  EXPECT_FLOAT_EQ(w.Units[e].Health, GetParam().health);
  EXPECT_GE(w.Bodies[e].Invulnerability, 3.5f); // 4, less the enemy's own step after the lick
  EXPECT_EQ(host.SoundCount("Shpok"), 3);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, CreatureLick,
                         ::testing::Values(LickCase{0, 22}, LickCase{1, 34}, LickCase{2, 46}));
