/*
 * Puts bonuses at or near the creature, runs CollectBonuses and checks what is granted, scored,
 * sounded and removed. One parameterised test covers the ten kinds and also checks that a kind
 * leaves the other kinds' values alone. The remaining tests cover limits, the pick-up distance,
 * the puffs that circle a bonus, and the bonus list, which counts from 1 and fills holes from its
 * end.
 */
#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "game/effects.h"
#include "game/level_exit.h"

namespace {

// Places a bonus of a kind right at the creature.
void BonusAtHero(TRuleWorld& t, int32_t kind) {
  t.w.Cell(64, 64) = {2, 0, 1, 0};
  SpawnBonus(t.w, kind, {64, 64});
  // Copying the newest bonus's own position makes the distance zero, so the next CollectBonuses
  // takes it.
  t.Hero().Pos = t.w.Bonuses[t.w.BonusCount].Pos;
}

// bon tells whether taking the bonus plays a sound; in the table that goes together with a score
// above 0.
struct BonusCase {
  int32_t kind;
  int32_t score;
  bool bon;
};

void PrintTo(const BonusCase& c, std::ostream* os) {
  *os << "kind " << c.kind;
}

class BonusPickUp : public ::testing::TestWithParam<BonusCase> {};

} // namespace

TEST_P(BonusPickUp, AppliesTheKindScoresAndSounds) {
  const BonusCase& c = GetParam();
  TRuleWorld t;
  t.Hero().TongueMax = 17;
  t.Body().TimeLeft = 100;
  t.Body().Lives = 2;
  t.w.RespawnX = t.w.RespawnZ = 3;
  // Rain starts on for kind 8 alone and snow for kind 10 alone, so switching them off is visible,
  // while kinds 7 and 9 start from off.
  t.w.Params().Rain = c.kind == 8;
  t.w.Params().Snow = c.kind == 10;
  BonusAtHero(t, c.kind);
  // Kind 6 hands its colour to the sky; the green part, 0.3, is compared below.
  t.w.Bonuses[1].Color = {0.2f, 0.3f, 0.4f, 1};
  CollectBonuses(t.f);

  EXPECT_EQ(t.w.BonusCount, 0);
  EXPECT_EQ(t.w.Score, c.score);
  EXPECT_EQ(t.host.Sounds.size(), c.bon ? 1u : 0u);
  // Each line below expects the starting value for the kinds it does not concern. Growth adds 14,
  // from 17 to 31.
  EXPECT_EQ(t.Hero().TongueMax, c.kind == 1 ? 31 : 17);
  // Kind 2 adds 1200 to the time left.
  EXPECT_EQ(t.Body().TimeLeft, c.kind == 2 ? 1300 : 100);
  EXPECT_EQ(t.Body().Invulnerability, c.kind == 3 ? 120.0f : 0);
  EXPECT_EQ(t.Body().Shield, c.kind == 3 ? 1 : 0);
  EXPECT_EQ(t.w.RespawnX, c.kind == 4 ? 64 : 3);
  EXPECT_EQ(t.w.RespawnZ, c.kind == 4 ? 64 : 3);
  EXPECT_EQ(t.Body().Lives, c.kind == 5 ? 3 : 2);
  EXPECT_EQ(t.w.SkyColor.g, c.kind == 6 ? 0.3f : 0);
  EXPECT_EQ(t.w.Params().Rain, c.kind == 7 ? 1 : 0);
  EXPECT_EQ(t.w.Params().Snow, c.kind == 9 ? 1 : 0);
  EXPECT_EQ(t.w.Effects.Count, 0); // the orbiting puffs go with the bonus
}

INSTANTIATE_TEST_SUITE_P(EveryKind, BonusPickUp,
                         ::testing::Values(BonusCase{1, 250, true}, BonusCase{2, 200, true},
                                           BonusCase{3, 200, true}, BonusCase{4, 0, false},
                                           BonusCase{5, 700, true}, BonusCase{6, 0, false},
                                           BonusCase{7, 0, false}, BonusCase{8, 0, false},
                                           BonusCase{9, 0, false}, BonusCase{10, 0, false}));

TEST(Bonus, GrowthAtTheTongueLimitStillScores) {
  TRuleWorld t;
  t.Hero().TongueMax = 40;
  BonusAtHero(t, 1);
  CollectBonuses(t.f);
  // 40 + 14 would be 54, so the limit of 45 cuts it.
  EXPECT_EQ(t.Hero().TongueMax, 45);
  EXPECT_EQ(t.w.Score, 250);
}

TEST(Bonus, TakenOnlyCloserThanTwiceItsSizePlusTheCreaturesRadius) {
  TRuleWorld t;
  BonusAtHero(t, 2);
  const float reach = 2 * 0.2f + 0.21f;
  // Just outside the reach of 0.61; taking 0.002 off below brings the creature 0.001 inside it.
  t.Hero().Pos.x += reach + 0.001f;
  CollectBonuses(t.f);
  EXPECT_EQ(t.w.BonusCount, 1);
  t.Hero().Pos.x -= 0.002f;
  CollectBonuses(t.f);
  EXPECT_EQ(t.w.BonusCount, 0);
}

TEST(Bonus, TheOrbitingPuffsGoEvenAtTheEndOfTheList) {
  TRuleWorld t;
  AddEffect(t.w.Effects, 1, {64, 1, 64}, {0, 0, -0.002f}, {0, 0, 0}, 50, 0, {1, 1, 1, 1}, 0.1f, 0);
  BonusAtHero(t, 3);
  SpawnBonus(t.w, 5, {70, 70}); // another bonus's puffs stay
  // One glow and four puffs for each of the two bonuses.
  ASSERT_EQ(t.w.Effects.Count, 9);
  CollectBonuses(t.f);
  EXPECT_EQ(t.w.Effects.Count, 5);
  EXPECT_EQ(CountKind(t.w.Effects, TEffectKind::Orbit), 4);
  EXPECT_EQ(t.w.Effects.Items[1].Kind, TEffectKind::Glow);
}

TEST(Bonus, TwoBonusesTouchedInOneStepAreBothTaken) {
  TRuleWorld t;
  BonusAtHero(t, 2);
  SpawnBonus(t.w, 5, {64, 64});
  SpawnBonus(t.w, 3, {90, 90});
  CollectBonuses(t.f);
  // Kind 2 gives 200 and kind 5 gives 700.
  EXPECT_EQ(t.w.Score, 900);
  ASSERT_EQ(t.w.BonusCount, 1);
  EXPECT_EQ(t.w.Bonuses[1].Kind, 3);
  // The bonus moved into slot 1 was looked at again only in the next step.
  EXPECT_EQ(t.w.Bonuses[1].Frame, 0);
}

TEST(Bonus, FramesCycleThroughThirtyTwoPictures) {
  TRuleWorld t;
  SpawnBonus(t.w, 7, {90, 90});
  SpawnBonus(t.w, 11, {91, 91}); // an unknown kind is neither animated nor taken
  // The second step goes from 31 back to 0, so the frames run from 0 to 31.
  t.w.Bonuses[1].Frame = 30;
  CollectBonuses(t.f);
  EXPECT_EQ(t.w.Bonuses[1].Frame, 31);
  CollectBonuses(t.f);
  EXPECT_EQ(t.w.Bonuses[1].Frame, 0);
  EXPECT_EQ(t.w.Bonuses[2].Frame, 0);
  // Even at distance zero the unknown kind stays in the list.
  t.Hero().Pos = t.w.Bonuses[2].Pos;
  CollectBonuses(t.f);
  EXPECT_EQ(t.w.BonusCount, 2);
}
