/*
 * Runs DestroyUnit in a small arena and reads back the score, the sounds, the particles, the unit
 * list and the player's segments. The tests share one path: units go in through arena.Add, the
 * player is placed in or out of reach, one slot is destroyed, and then the world and the host are
 * inspected. The tables take one kind at a time, later tests pin the random draws and the reach
 * arithmetic, and the Chain tests let one blast set off others. Where particle values matter,
 * RandSeed must be set after the units are added and right before the kill.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "enemy_fixture.h"
#include "game/destroy.h"
#include "game/random.h"
#include "support/named_case.h"

namespace {

// The count in sounds covers everything played, and all of it must be the one named in sound. The
// flag wide tells whether some particle flies sideways faster than the test's threshold.
struct KillCase {
  int32_t kind;
  int32_t score;
  const char* sound;
  int sounds;
  int particles;
  bool wide;
  float blastFactor; // 0: no blast
  int32_t segmentsLost;
};

void PrintTo(const KillCase& c, std::ostream* os) {
  *os << "kind " << c.kind;
}

class KillTableTest : public ::testing::TestWithParam<KillCase> {};

// The unit dies 0.3 from the player; a turret (no kill effects of its own) stands just inside
// the blast reach and another just outside.
TEST_P(KillTableTest, PaysPlaysBurstsAndBlasts) {
  const KillCase& c = GetParam();
  TEnemyArena arena;
  int a = arena.Add(c.kind, {40.5f, 1, 40.5f});
  arena.Player().Pos = {40.8f, 1, 40.5f};
  float r = arena.Unit(a).Radius;
  // Reach is the blast factor times the dying unit's radius plus the turret's 0.38. For kind 4
  // with radius 0.21 that is 0.315 + 0.38 = 0.695, so the turrets stand at about 0.675 and 0.715.
  float reach = c.blastFactor * r + 0.38f;
  arena.Add(13, {40.5f, 1, 40.5f - std::max(reach - 0.02f, 0.05f)});
  arena.Add(13, {40.5f, 1, 40.5f - reach - 0.02f});
  DestroyUnit(arena.f, a);

  EXPECT_EQ(arena.w.Score, c.score);
  EXPECT_EQ(static_cast<int>(arena.host.Sounds.size()), c.sounds);
  if (c.sounds > 0) {
    EXPECT_EQ(arena.Played(c.sound), c.sounds);
  }
  // A wrong count has to stop the test here, because the loop below reads slots 1 to c.particles.
  ASSERT_EQ(arena.w.Effects.Count, c.particles);
  float sideways = 0;
  for (int e = 1; e <= c.particles; ++e) {
    const TEffect& p = arena.w.Effects.Items[e];
    EXPECT_TRUE(p.Kind == 1 || p.Kind == 2);
    EXPECT_FLOAT_EQ(p.Spin.z, -0.007f);
    sideways = std::max(sideways, std::fabs(p.Vel.x));
  }
  if (c.particles > 0) {
    // The threshold is 0.1 / 12.5 = 0.008 a step along x.
    EXPECT_EQ(sideways > 0.1f / 12.5f, c.wide);
  }
  // Four units start: the player, the victim and two turrets. The victim leaves in every case, and
  // a blast also takes the inner turret.
  EXPECT_EQ(arena.w.UnitCount, c.blastFactor > 0 ? 2 : 3);
  for (int j = 1; j <= arena.w.UnitCount; ++j) EXPECT_EQ(arena.Unit(j).Alive, 1);
  EXPECT_EQ(arena.PlayerBody().SegmentCount, 10 - c.segmentsLost);
}

// Kinds 11 and 13 to 16 pay nothing and stay silent, yet they still leave the list, since the
// expected unit count covers them too. The largest loss, 8 of 10 segments, leaves the player
// alive.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KillTableTest,
    ::testing::Values(
        KillCase{2, 100, "Chpok", 1, 35, false, 0, 0},
        KillCase{7, 100, "Chpok", 1, 35, false, 0, 0}, KillCase{3, 60, "Chpok", 1, 35, false, 0, 0},
        KillCase{6, 80, "Chpok", 1, 35, false, 0, 0}, KillCase{8, 200, "Chpok", 1, 35, false, 0, 0},
        KillCase{9, 250, "Chpok", 1, 35, false, 0, 0},
        KillCase{10, 100, "Chpok", 1, 55, false, 0, 0},
        KillCase{4, 150, "Exp", 1, 45, false, 1.5f, 3}, KillCase{5, 300, "Exp", 2, 70, true, 3, 7},
        KillCase{12, 500, "Exp", 2, 80, true, 2.5f, 8}, KillCase{11, 0, "", 0, 0, false, 0, 0},
        KillCase{13, 0, "", 0, 0, false, 0, 0}, KillCase{14, 0, "", 0, 0, false, 0, 0},
        KillCase{15, 0, "", 0, 0, false, 0, 0}, KillCase{16, 0, "", 0, 0, false, 0, 0}));

struct BurstCase {
  int32_t kind;
  // Equal ends mean that the channel is fixed.
  float r[2], g[2], b[2]; // each channel's lowest and highest value
  float size[2];
  int32_t life;
};

void PrintTo(const BurstCase& c, std::ostream* os) {
  *os << "kind " << c.kind;
}

class BurstRecipeTest : public ::testing::TestWithParam<BurstCase> {};

// Every particle of the burst lies in its kind's colour and size ranges, at full alpha.
TEST_P(BurstRecipeTest, ColoursSizesAndLifeByKind) {
  const BurstCase& c = GetParam();
  TEnemyArena arena;
  int a = arena.Add(c.kind, {40.5f, 1, 40.5f});
  arena.Player().Pos = {42.5f, 1, 40.5f}; // out of every blast
  // A fixed seed makes the spread check at the end repeatable. It is set after the units are
  // placed so that nothing drawn while placing them shifts the burst.
  RandSeed = 4242;
  DestroyUnit(arena.f, a);
  ASSERT_GT(arena.w.Effects.Count, 0);
  // The lows start above any expected value and the highs at 0, so the first particle replaces
  // both.
  float lowest[4] = {9, 9, 9, 9}, highest[4] = {0, 0, 0, 0};
  for (int e = 1; e <= arena.w.Effects.Count; ++e) {
    const TEffect& p = arena.w.Effects.Items[e];
    const float v[4] = {p.Color.r, p.Color.g, p.Color.b, p.Size};
    for (int k = 0; k < 4; ++k) {
      lowest[k] = std::min(lowest[k], v[k]);
      highest[k] = std::max(highest[k], v[k]);
    }
    EXPECT_EQ(p.Color.a, 1.0f);
    EXPECT_EQ(p.Life, c.life);
    // Offsets of a quarter of 0.2 across and half of 0.075..0.15 up.
    EXPECT_LE(std::fabs(p.Pos.x - 40.5f), 0.025f + 1e-5f);
    EXPECT_GE(p.Pos.y, 1 + 0.0375f - 1e-5f);
    EXPECT_LE(p.Pos.y, 1 + 0.075f + 1e-5f);
  }
  const float* want[4] = {c.r, c.g, c.b, c.size};
  // A green range of 0.3 to 1 must show a spread of at least 0.35. A fixed channel asks for a
  // spread of 0 and passes with equal values.
  for (int k = 0; k < 4; ++k) {
    EXPECT_GE(lowest[k], want[k][0] - 1e-6f) << k;
    EXPECT_LE(highest[k], want[k][1] + 1e-6f) << k;
    // A range is filled: the values spread over more than half of it.
    EXPECT_GE(highest[k] - lowest[k], (want[k][1] - want[k][0]) / 2) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BurstRecipeTest,
    ::testing::Values(BurstCase{2, {1, 1}, {0.3f, 1}, {0.5f, 0.5f}, {0.3f, 0.4f}, 57},
                      BurstCase{7, {0.5f, 0.5f}, {0.3f, 1}, {1, 1}, {0.3f, 0.4f}, 57},
                      BurstCase{3, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0.3f, 0.4f}, 57},
                      BurstCase{6, {0.5f, 1}, {1, 1}, {0.5f, 1}, {0.3f, 0.4f}, 57},
                      BurstCase{8, {0.5f, 1}, {1, 1}, {0.5f, 1}, {0.3f, 0.4f}, 57},
                      BurstCase{9, {1, 1}, {0.3f, 1}, {0.5f, 0.5f}, {0.3f, 0.4f}, 57},
                      BurstCase{10, {1, 1}, {1, 1}, {1, 1}, {0.3f, 0.4f}, 57},
                      BurstCase{4, {0.9f, 1}, {0.3f, 0.8f}, {0.2f, 0.3f}, {0.5f, 0.7f}, 89},
                      BurstCase{5, {0.9f, 1}, {0.5f, 1}, {0.4f, 0.5f}, {0.5f, 0.7f}, 89},
                      BurstCase{12, {0.9f, 1}, {0.5f, 1}, {0.4f, 0.5f}, {0.5f, 0.7f}, 89}));

// Score and sound do not depend on the distance, only the particles do. This is shown for kind 2;
// the bombs in the three-bomb chain test still burst with the player more than 28 away.
TEST(Destroy, BurstNeedsThePlayerNearerThanNine) {
  for (float away : {8.0f, 10.0f}) {
    TEnemyArena arena;
    int a = arena.Add(2, {40.5f, 1, 40.5f});
    arena.Player().Pos = {40.5f + away, 1, 40.5f};
    DestroyUnit(arena.f, a);
    EXPECT_EQ(arena.w.Score, 100);
    EXPECT_EQ(arena.Played("Chpok"), 1);
    EXPECT_EQ(arena.w.Effects.Count, away < 9 ? 35 : 0);
  }
}

// Colours and sizes are base + range x R worked out in double and stored as floats; the
// offsets, the particle kind and each R are drawn in that order.
TEST(Destroy, BurstColoursAndSizesTakeEachRandomInOrder) {
  struct TWant {
    int32_t kind;
    // A range of 0 stands for a constant that uses up no random number, which matters for
    // everything drawn after it.
    double r[2], g[2], b[2], size[2]; // base, range
  };
  const TWant wants[] = {{3, {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0.3, 0.1}},
                         {2, {1, 0}, {0.3, 0.7}, {0.5, 0}, {0.3, 0.1}},
                         {4, {0.9, 0.1}, {0.3, 0.5}, {0.2, 0.1}, {0.5, 0.2}},
                         {12, {0.9, 0.1}, {0.5, 0.5}, {0.4, 0.1}, {0.5, 0.2}}};
  for (const TWant& c : wants) {
    TEnemyArena arena;
    int a = arena.Add(c.kind, {40.5f, 1, 40.5f});
    arena.Player().Pos = {44.5f, 1, 40.5f};
    RandSeed = 4242;
    DestroyUnit(arena.f, a);
    // Seeding again with the same value lets the test replay the draws that the burst has just
    // made.
    RandSeed = 4242;
    // For kind 2 only green and size draw a number. Drawing for red or blue as well would put the
    // replay out of step from the first particle on.
    auto channel = [](const double(&v)[2]) {
      return static_cast<float>(v[1] != 0 ? v[0] + v[1] * Random() : v[0]);
    };
    ASSERT_GT(arena.w.Effects.Count, 0);
    for (int e = 1; e <= arena.w.Effects.Count; ++e) {
      // These draws are thrown away to step past the three offsets and the particle kind, which
      // come before the colours.
      for (int n = 0; n < 3; ++n) Random();
      Random(2);
      const TEffect& p = arena.w.Effects.Items[e];
      EXPECT_EQ(p.Color.r, channel(c.r)) << c.kind;
      EXPECT_EQ(p.Color.g, channel(c.g)) << c.kind;
      EXPECT_EQ(p.Color.b, channel(c.b)) << c.kind;
      EXPECT_EQ(p.Size, channel(c.size)) << c.kind;
    }
  }
}

// A kol bomb's blast reaches 1.5 x 0.21 + 0.28 = 0.594999991 (in double) to a phone; the nearest
// floats either side of that sum decide.
TEST(Destroy, BlastReachIsWorkedOutInDouble) {
  // The two gaps are neighbouring floats, so one lies just inside the reach and the other just
  // outside.
  for (float gap : {0.594999969f, 0.595000029f}) {
    TEnemyArena arena;
    int a = arena.Add(4, {0.25f, 1, 40.5f});
    int phone = arena.Add(2, {0.25f + gap, 1, 40.5f});
    // Starting at 0.25 keeps the sum between 0.5 and 1, where floats are spaced as they are at the
    // gap itself. The addition is therefore exact and the distance equals the gap.
    ASSERT_EQ(Distance(arena.Unit(a).Pos, arena.Unit(phone).Pos), gap);
    DestroyUnit(arena.f, a);
    const bool reached = gap <= 1.5 * 0.21f + 0.28f;
    EXPECT_EQ(arena.w.UnitCount, reached ? 1 : 2) << gap;
    // The phone adds its own 100 to the bomb's 150 when the blast gets to it.
    EXPECT_EQ(arena.w.Score, reached ? 250 : 150) << gap;
  }
}

TEST(Destroy, PlayerSlotIsIgnored) {
  TEnemyArena arena;
  DestroyUnit(arena.f, TEnemyArena::kPlayer);
  EXPECT_EQ(arena.w.UnitCount, 1);
  EXPECT_EQ(arena.Player().Alive, 1);
  EXPECT_TRUE(arena.host.Sounds.empty());
}

using named_case::PrintTo;

struct BlastCase {
  const char* name;
  int32_t kind;
  float distance;
  float invulnerability;
  int32_t powerTime;
  int32_t segments, wantSegments;
  uint8_t alive = 1;
};

class PlayerBlastTest : public ::testing::TestWithParam<BlastCase> {};

// The player's loss is not clamped: a bomb takes 3 from a count of 2 and leaves -1. Either a
// positive Invulnerability or a running PowerTime prevents the loss.
TEST_P(PlayerBlastTest, TakesSegmentsFromAnUnprotectedPlayerInReach) {
  const BlastCase& c = GetParam();
  TEnemyArena arena;
  int a = arena.Add(c.kind, {40.5f, 1, 40.5f});
  // It is 0.3 from the dying bomb, inside the 0.525 reach. The player is at least 0.7 from it, so
  // its own blast takes no segments and the expected loss comes from the first blast alone.
  arena.Add(4, {40.2f, 1, 40.5f}); // in the blast, out of the player's reach
  arena.Player().Pos = {40.5f + c.distance, 1, 40.5f};
  arena.PlayerBody().SegmentCount = c.segments;
  arena.PlayerBody().Invulnerability = c.invulnerability;
  arena.w.PowerTime[TEnemyArena::kPlayer] = c.powerTime;
  arena.Player().Alive = c.alive;
  DestroyUnit(arena.f, a);
  EXPECT_EQ(arena.PlayerBody().SegmentCount, c.wantSegments);
  EXPECT_EQ(arena.w.UnitCount, 1); // the neighbouring bomb goes either way
}

// Reach: kind 4 0.525, kind 5 0.84, robot 2.5 x 0.38 + 0.21 = 1.16.
INSTANTIATE_TEST_SUITE_P(
    Player, PlayerBlastTest,
    ::testing::Values(BlastCase{"BombInReach", 4, 0.4f, 0, 0, 10, 7},
                      BlastCase{"BombCountDropsBelowZero", 4, 0.4f, 0, 0, 2, -1},
                      BlastCase{"BombOutOfReach", 4, 0.55f, 0, 0, 10, 10},
                      BlastCase{"LargeBomb", 5, 0.8f, 0, 0, 10, 3},
                      BlastCase{"Robot", 12, 1.1f, 0, 0, 10, 2},
                      BlastCase{"RobotOutOfReach", 12, 1.2f, 0, 0, 10, 10},
                      BlastCase{"Blinking", 4, 0.4f, 0.5f, 0, 10, 10},
                      BlastCase{"Boosting", 5, 0.4f, 0, 1, 10, 10},
                      BlastCase{"DeadPlayerIsHitToo", 4, 0.4f, 0, 0, 10, 7, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Slots: 2 bomb A, 3 bomb C, 4 large bomb B, 5 the survivor. A reaches only B, B reaches C;
// C's blast comes while A's is still walking the list.
TEST(Chain, ThreeBombsLeaveExactlyTheSurvivorAndPayForEach) {
  // A is 0.5 from B, within 0.525, and 1.0 from C. B reaches 0.84 and so takes C at 0.5, while the
  // phone is 1.5 from C and 2.0 from B, beyond both.
  TEnemyArena arena;
  arena.Player().Pos = {60.5f, 1, 60.5f};
  int a = arena.Add(4, {40.0f, 1, 40.5f});
  arena.Add(4, {41.0f, 1, 40.5f});
  arena.Add(5, {40.5f, 1, 40.5f});
  int survivor = arena.Add(2, {42.5f, 1, 40.5f});
  ASSERT_EQ(survivor, 5);
  DestroyUnit(arena.f, a);
  // The survivor has to move down from slot 5 to slot 2, next to the player in slot 1, with its
  // data intact.
  ASSERT_EQ(arena.w.UnitCount, 2);
  EXPECT_EQ(arena.Unit(2).Kind, 2);
  EXPECT_FLOAT_EQ(arena.Unit(2).Pos.x, 42.5f);
  EXPECT_EQ(arena.Unit(2).Alive, 1);
  EXPECT_EQ(arena.w.Score, 150 + 300 + 150);
  EXPECT_EQ(arena.Played("Exp"), 4);
  EXPECT_EQ(arena.w.Effects.Count, 45 + 70 + 45);
}

TEST(Chain, BlastReachesTheBossAndTurretsWithoutPay) {
  TEnemyArena arena;
  int a = arena.Add(12, {40.5f, 1, 40.5f});
  arena.Add(14, {41.5f, 1, 40.5f});
  arena.Add(13, {40.5f, 1, 41.5f});
  DestroyUnit(arena.f, a);
  EXPECT_EQ(arena.w.UnitCount, 1);
  // Only the robot's own 500 is paid.
  EXPECT_EQ(arena.w.Score, 500);
}

// Many units packed together: whatever the slots, the list ends with exactly the units that
// no blast reached, each once, and the score adds up their kill scores.
TEST(Chain, ListHoldsExactlyTheSurvivors) {
  const int32_t kinds[] = {4, 5, 12, 2, 6, 13, 10};
  const std::map<int32_t, int32_t> scores = {{4, 150}, {5, 300}, {12, 500}, {2, 100},
                                             {6, 80},  {13, 0},  {10, 100}};
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    TEnemyArena arena(seed);
    arena.Player().Pos = {90.5f, 1, 90.5f};
    RandSeed = seed;
    std::vector<TUnit> placed;
    for (int n = 0; n < 60; ++n) {
      TVec3 pos{static_cast<float>(40 + 6 * Random()), 1, static_cast<float>(40 + 6 * Random())};
      int i = arena.Add(kinds[Random(7)], pos);
      ASSERT_GT(i, 0);
      // The tag is the unit's index in placed, so a unit can be recognised after removals have
      // moved it to another slot.
      arena.Unit(i).Heading = static_cast<float>(n); // a tag
      placed.push_back(arena.Unit(i));
    }
    // Slot 1 is the player, so the 60 placed units fill slots 2 to 61.
    const int first = 2 + static_cast<int>(Random(60));
    const TUnit start = arena.Unit(first);

    // Who a chain from the first unit reaches: a fixed point over the blast rule.
    std::vector<bool> gone(placed.size(), false);
    gone[static_cast<size_t>(start.Heading)] = true;
    int32_t wantScore = 0;
    // Each round lets the units already gone take their neighbours, until a round adds nobody. The
    // result does not depend on the order of the blasts, so it can judge whatever order
    // DestroyUnit uses.
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t e = 0; e < placed.size(); ++e) {
        const TUnit& x = placed[e];
        float factor = x.Kind == 4 ? 1.5f : x.Kind == 5 ? 3.0f : x.Kind == 12 ? 2.5f : 0;
        if (!gone[e] || factor == 0) continue;
        for (size_t o = 0; o < placed.size(); ++o)
          if (!gone[o] && Distance(x.Pos, placed[o].Pos) <= factor * x.Radius + placed[o].Radius)
            gone[o] = grew = true;
      }
    }
    for (size_t e = 0; e < placed.size(); ++e)
      if (gone[e]) wantScore += scores.at(placed[e].Kind);

    DestroyUnit(arena.f, first);
    std::vector<int> left;
    for (int j = 2; j <= arena.w.UnitCount; ++j) {
      EXPECT_EQ(arena.Unit(j).Alive, 1);
      left.push_back(static_cast<int>(arena.Unit(j).Heading));
    }
    // Removal may reorder the slots, so the tags are sorted before the comparison. A lost unit or
    // one listed twice still shows up as a difference.
    std::sort(left.begin(), left.end());
    std::vector<int> want;
    for (size_t e = 0; e < placed.size(); ++e)
      if (!gone[e]) want.push_back(static_cast<int>(e));
    EXPECT_EQ(left, want) << "seed " << seed;
    EXPECT_EQ(arena.w.Score, wantScore) << "seed " << seed;
  }
}

} // namespace
