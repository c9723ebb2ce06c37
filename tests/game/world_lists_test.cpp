/*
 * Tests the world's record lists: appending, removing and respawning units, balls, bonuses and
 * effects, and scanning the board for ball spawners. Each test builds its own flat world, changes
 * it through the list functions or by writing records and counts directly, then reads the slots
 * back. Lists run from slot 1 to their count, so a slot just past the count shows whether a
 * refused append wrote anything. Spawning adds a placement step in front of the append, and
 * respawning runs the stored records through placement again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "game/effects.h"
#include "game/world_lists.h"

namespace {

// A dry board of flat cells at height 0 (floor -200 is not used: these are given a height).
std::unique_ptr<TWorld> FlatWorld(int32_t height = 8) {
  // The world lives on the heap and each test owns its own. Cell heights count quarter units, so
  // the default 8 puts the ground at 2.0.
  auto w = std::make_unique<TWorld>();
  for (int x = 0; x < kBoardSize; ++x)
    for (int z = 0; z < kBoardSize; ++z) w->Cell(x, z) = {height, 0, 1, 0};
  w->Floor = -200;
  return w;
}

} // namespace

TEST(WorldLists, AppendsAreRefusedWhenFull) {
  auto w = FlatWorld();
  // Five more than the 25 the list takes; the surplus calls must leave the count alone.
  for (int i = 0; i < 30; ++i) AddBall(*w, 1, {1, 2, 3}, {0, 0, 0}, 15);
  EXPECT_EQ(w->BallCount, 25);
  TBonus b{};
  for (int i = 0; i < 130; ++i) AddBonusRecord(*w, b);
  EXPECT_EQ(w->BonusCount, 127);
  EXPECT_EQ(w->Bonuses[128].Kind, 0);
  TUnit u{};
  // A nonzero kind makes a stray write into slot 128 visible below.
  u.Kind = 5;
  for (int i = 0; i < 130; ++i) AddUnitRecord(*w, u);
  EXPECT_EQ(w->UnitCount, 127);
  EXPECT_EQ(w->Units[127].Active, 1);
  EXPECT_EQ(w->Units[128].Kind, 0);
}

TEST(WorldLists, AddBallFillsItsDefaults) {
  auto w = FlatWorld();
  // Kind, position, velocity and life come from the caller; scale 1 and ground 0 are filled in by
  // the append.
  AddBall(*w, 3, {1, 2, 3}, {0.1f, 0.2f, 0.3f}, 14);
  const TBall& b = w->Balls[1];
  EXPECT_EQ(b.Kind, 3);
  EXPECT_EQ(b.Scale, 1.0f);
  EXPECT_EQ(b.Ground, 0.0f);
  EXPECT_EQ(b.Life, 14.0f);
  EXPECT_EQ(b.Vel.y, 0.2f);
}

TEST(WorldLists, RemoveMovesTheLastElementIntoTheHole) {
  auto w = FlatWorld();
  for (int k = 1; k <= 3; ++k) AddBall(*w, k, {float(k), 0, 0}, {0, 0, 0}, 15);
  // Slots hold kinds 1, 2, 3; ball 3 drops into slot 1, giving 3, 2. Order is not kept, so an
  // index held across a removal may name another ball.
  RemoveBall(*w, 1);
  EXPECT_EQ(w->BallCount, 2);
  EXPECT_EQ(w->Balls[1].Kind, 3);
  // Slot 2 is now the last one, so nothing has to move and the count just shrinks.
  RemoveBall(*w, 2);
  EXPECT_EQ(w->BallCount, 1);
  EXPECT_EQ(w->Balls[1].Kind, 3);
}

TEST(WorldLists, RemoveUnitLeavesBodiesAndCountersInTheirSlots) {
  auto w = FlatWorld();
  TUnit u{};
  for (int k = 1; k <= 3; ++k) {
    u.Kind = k + 1;
    AddUnitRecord(*w, u);
    w->Bodies[k].Lives = k * 10;
    w->Charge[k] = k;
  }
  // Bodies and Charge run parallel to Units but do not travel with the record: the unit of kind 4
  // lands in slot 1, while slot 1 keeps its own 10 lives and charge 1 instead of taking 30 and 3
  // from slot 3.
  RemoveUnit(*w, 1);
  EXPECT_EQ(w->UnitCount, 2);
  EXPECT_EQ(w->Units[1].Kind, 4);
  EXPECT_EQ(w->Bodies[1].Lives, 10);
  EXPECT_EQ(w->Charge[1], 1);
}

// EatenBall is an index into Balls with 0 for none, so a removal that moves or deletes the chewed
// ball has to correct it.
TEST(WorldLists, TheChewedBallFollowsItsBall) {
  struct Case {
    int32_t eaten, removed, wantEaten;
  } cases[] = {
      {3, 1, 1}, // the last ball moved into slot 1
      {2, 2, 0}, // the chewed ball itself went: chewing ends
      {2, 1, 2}, // another ball went
      {0, 3, 0}, // nothing chewed
  };
  for (const Case& c : cases) {
    auto w = FlatWorld();
    // Kinds equal the starting slots, which lets the kind check below prove that the corrected
    // index still names the same ball.
    for (int k = 1; k <= 3; ++k) AddBall(*w, k, {0, 0, 0}, {0, 0, 0}, 15);
    w->Units[1].EatenBall = c.eaten;
    RemoveBall(*w, c.removed);
    EXPECT_EQ(w->Units[1].EatenBall, c.wantEaten) << c.eaten << " " << c.removed;
    if (c.wantEaten) {
      EXPECT_EQ(w->Balls[c.wantEaten].Kind, c.eaten);
    }
  }
}

TEST(SpawnUnit, TakesTheKindTableValues) {
  auto w = FlatWorld(8);
  // Cell 18 gives the centre 18.5, and the height is ground 2.0 plus 0.5.
  ASSERT_TRUE(SpawnUnit(*w, 1, {18, 18}, 0));
  const TUnit& p = w->Units[1];
  EXPECT_EQ(p.Active, 1);
  EXPECT_EQ(p.Alive, 1);
  EXPECT_EQ(p.Behaviour, 1);
  EXPECT_EQ(p.Health, 70);
  EXPECT_EQ(p.MaxHealth, 70);
  EXPECT_EQ(p.Radius, 0.21f);
  EXPECT_EQ(p.TongueMax, 17);
  EXPECT_EQ(p.Vel.x, 0.1f);
  EXPECT_EQ(p.Pos.x, 18.5f);
  EXPECT_EQ(p.Pos.y, 2.5f);

  // The last argument ends up in AiState. Kind 7 shares behaviour 2 with kind 2 but has its own
  // top speed.
  ASSERT_TRUE(SpawnUnit(*w, 7, {30, 30}, 42));
  const TUnit& phone = w->Units[2];
  EXPECT_EQ(phone.Behaviour, 2);
  EXPECT_EQ(phone.TopSpeed, 0.057f);
  EXPECT_EQ(phone.AiState, 42);
  EXPECT_EQ(phone.Vel.x, 0.01f);

  ASSERT_TRUE(SpawnUnit(*w, 14, {40, 40}, 0));
  EXPECT_EQ(w->Units[3].Pos.x, 40.01f);
  EXPECT_EQ(w->Units[3].Health, 1000000);

  ASSERT_TRUE(SpawnUnit(*w, 11, {50, 50}, 0)); // a second snowman
  EXPECT_EQ(w->Units[4].Kind, 11);
  EXPECT_GT(w->Units[4].Health, 0);

  ASSERT_TRUE(SpawnUnit(*w, 0, {60, 60}, 0)); // unknown kind: a bare record at the origin
  EXPECT_EQ(w->Units[5].Kind, 0);
  EXPECT_EQ(w->Units[5].Alive, 1);
  EXPECT_EQ(w->Units[5].Pos.x, 0);
}

// One expected row of the kind table; offset is what gets added to the cell's corner to place the
// unit in x and z.
struct KindCase {
  int32_t kind, behaviour;
  float health, radius, accel, topSpeed, patrolLength, offset;
};

void PrintTo(const KindCase& c, std::ostream* os) {
  *os << "kind " << c.kind;
}

class SpawnKindTable : public ::testing::TestWithParam<KindCase> {};

TEST_P(SpawnKindTable, GivesEachKindItsValues) {
  const KindCase& c = GetParam();
  auto w = FlatWorld(8);
  // The cell's x and z differ so that swapped axes would fail, and the data value 3 must come back
  // in AiState.
  ASSERT_TRUE(SpawnUnit(*w, c.kind, {30, 40}, 3));
  const TUnit& u = w->Units[1];
  EXPECT_EQ(u.Kind, c.kind);
  EXPECT_EQ(u.Behaviour, c.behaviour);
  EXPECT_EQ(u.Health, c.health);
  EXPECT_EQ(u.MaxHealth, c.health);
  EXPECT_EQ(u.Radius, c.radius);
  EXPECT_EQ(u.Accel, c.accel);
  EXPECT_EQ(u.TopSpeed, c.topSpeed);
  EXPECT_EQ(u.PatrolLength, c.patrolLength);
  EXPECT_EQ(u.Pos.x, 30 + c.offset);
  EXPECT_EQ(u.Pos.z, 40 + c.offset);
  EXPECT_EQ(u.AiState, 3);
  EXPECT_EQ(u.PatrolStep, 0);
  EXPECT_EQ(u.Anim, 0);
}

// Kinds 14 to 16 stand at cell + 0.01 and the others here at cell + 0.5, so in cell 30 they get
// 30.01 and 30.5. Behaviour equals the kind except for kind 7. Kind 11 has no row; the test above
// checks just its kind and that its health is positive.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SpawnKindTable,
    ::testing::Values(KindCase{1, 1, 70, 0.21f, 0.01f, 0.19f, 0, 0.5f},
                      KindCase{2, 2, 70, 0.28f, 0.003f, 0.07f, 50, 0.5f},
                      KindCase{3, 3, 70, 0.28f, 0.003f, 0.02f, 100, 0.5f},
                      KindCase{4, 4, 5, 0.21f, 0.008f, 0.07f, 100, 0.5f},
                      KindCase{5, 5, 5, 0.21f, 0.008f, 0.07f, 100, 0.5f},
                      KindCase{6, 6, 70, 0.21f, 0.004f, 0.04f, 100, 0.5f},
                      KindCase{7, 2, 70, 0.28f, 0.003f, 0.057f, 50, 0.5f},
                      KindCase{8, 8, 30, 0.28f, 0.003f, 0.057f, 50, 0.5f},
                      KindCase{9, 9, 30, 0.28f, 0.003f, 0.057f, 50, 0.5f},
                      KindCase{10, 10, 30, 0.38f, 0.003f, 0.057f, 50, 0.5f},
                      KindCase{12, 12, 220, 0.38f, 0.025f, 0.037f, 50, 0.5f},
                      KindCase{13, 13, 2200000, 0.38f, 0, 0, 50, 0.5f},
                      KindCase{14, 14, 1000000, 0.5f, 0, 0, 50, 0.01f},
                      KindCase{15, 15, 1000000, 0.5f, 0.008f, 0.07f, 50, 0.01f},
                      KindCase{16, 16, 1000000, 0.5f, 0.008f, 0.07f, 50, 0.01f}),
    [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

// A spawn is refused when its probe point is within three radii of a listed unit, the radius being
// that of the unit already there: 3 * 0.28 = 0.84 for kind 2 and 3 * 0.5 = 1.5 for kind 14.
TEST(SpawnUnit, SpacingTestUsesTheExistingUnitsRadius) {
  auto w = FlatWorld(8);
  ASSERT_TRUE(SpawnUnit(*w, 2, {10, 10}, 0));
  EXPECT_TRUE(SpawnUnit(*w, 2, {11, 10}, 0));  // 1.0 apart > 0.84
  EXPECT_FALSE(SpawnUnit(*w, 2, {10, 10}, 0)); // same cell
  EXPECT_EQ(w->UnitCount, 2);

  w->Units[2].Active = 0; // an inactive record still in 1..UnitCount blocks
  EXPECT_FALSE(SpawnUnit(*w, 3, {11, 10}, 0));

  // A boss stands at cell + 0.01, yet the test measures from cell + 0.5.
  ASSERT_TRUE(SpawnUnit(*w, 14, {20, 20}, 0));
  EXPECT_FALSE(SpawnUnit(*w, 4, {20, 20}, 0)); // 0.49 * sqrt2 < 1.5
  EXPECT_TRUE(SpawnUnit(*w, 4, {21, 21}, 0));  // 1.49 * sqrt2 > 1.5
}

TEST(SpawnUnit, SpacingComparesWithThreeRadiiUnrounded) {
  auto w = FlatWorld(0); // flat cells of height 0 on a dry board: the probe stands at -199.5
  // A radius whose three-fold rounds down to float; a unit exactly that far from the probe of
  // cell (0, 10) still lies within 3 radii.
  float r = 0.25f;
  // Steps through neighbouring floats. The third one above 0.25 adds 9 * 2^-25 to the product
  // 0.75, which is 4.5 float steps there; the tie goes to the even 4, so the float product falls
  // below the exact one.
  do r = std::nextafter(r, 1.0f);
  while (!(double{3.0f * r} < 3.0 * r));
  const float d = 3.0f * r;
  ASSERT_LT(double{d}, 3.0 * r);
  w->UnitCount = 1;
  w->Units[1] = {};
  w->Units[1].Radius = r;
  // The probe is at (0.5, -199.5, 10.5), so the unit differs from it in x alone and the distance
  // is d.
  w->Units[1].Pos = {0.5f - d, -199.5f, 10.5f};
  // The subtraction must be exact in float, or the distance would no longer be d and the case
  // would miss the boundary.
  ASSERT_EQ(double{w->Units[1].Pos.x}, 0.5 - d);
  EXPECT_FALSE(SpawnUnit(*w, 2, {0, 10}, 0));
  EXPECT_EQ(w->UnitCount, 1);
}

TEST(SpawnUnit, AFullListIgnoresTheAppendYetAnswersTrue) {
  auto w = FlatWorld(8);
  int spawned = 0;
  // Cells two apart clear the 3 * 0.21 = 0.63 spacing of kind 4, so each call succeeds and the
  // loops end at 127 units.
  for (int x = 2; x < 126 && spawned < 127; x += 2)
    for (int z = 2; z < 126 && spawned < 127; z += 2) spawned += SpawnUnit(*w, 4, {x, z}, 0);
  ASSERT_EQ(w->UnitCount, 127);
  const TUnit last = w->Units[127];
  // Cell (1, 125) is about 1.41 from the nearest unit, so the spacing test passes; the answer
  // reports that test, not whether a record was added.
  EXPECT_TRUE(SpawnUnit(*w, 5, {1, 125}, 0));
  EXPECT_EQ(w->UnitCount, 127);
  EXPECT_EQ(std::memcmp(&w->Units[127], &last, sizeof last), 0);
  EXPECT_EQ(w->Units[128].Active, 0);
  EXPECT_FALSE(SpawnUnit(*w, 4, {2, 2}, 0)); // the spacing test still refuses

  w->UnitCount = -1; // a broken count takes no appends either
  // With no slots in 1..-1 there is nobody to be too close to, hence true.
  EXPECT_TRUE(SpawnUnit(*w, 4, {1, 125}, 0));
  EXPECT_EQ(w->UnitCount, -1);
}

TEST(SpawnBonus, PlacesTheRecordAndItsOrbitingPuffs) {
  auto w = FlatWorld(8);
  SpawnBonus(*w, 2, {5, 6});
  ASSERT_EQ(w->BonusCount, 1);
  const TBonus& b = w->Bonuses[1];
  EXPECT_EQ(b.Kind, 2);
  EXPECT_EQ(b.Pos.x, 5.5f);
  EXPECT_FLOAT_EQ(b.Pos.y, 2.4f);
  EXPECT_EQ(b.Size, 0.2f);
  ASSERT_EQ(w->Effects.Count, 4);
  // GravityFactor and Extra for each puff in append order: every sign combination of 9 and 1.
  const float factors[4][2] = {{-9, 1}, {9, 1}, {-9, -1}, {9, -1}};
  for (int i = 0; i < 4; ++i) {
    const TEffect& e = w->Effects.Items[i + 1];
    EXPECT_EQ(e.Kind, TEffectKind::Orbit);
    // For orbiting puffs Spin holds the centre they circle, here the bonus's position.
    EXPECT_EQ(e.Spin.x, b.Pos.x);
    EXPECT_EQ(e.Spin.y, b.Pos.y);
    EXPECT_EQ(e.Life, 600);
    EXPECT_EQ(e.GravityFactor, factors[i][0]);
    EXPECT_EQ(e.Extra, factors[i][1]);
    EXPECT_EQ(e.Color.b, 0.9f);
  }

  // Kind 6 takes its colour from the level's DayColor at spawn time and adds no puffs, so the
  // effect count stays at 4.
  w->Params().DayColor = {0.2f, 0.3f, 0.4f, 1};
  SpawnBonus(*w, 6, {7, 7});
  EXPECT_EQ(w->Bonuses[2].Color.g, 0.3f);
  EXPECT_EQ(w->Bonuses[2].Size, 1.2f);
  EXPECT_EQ(w->Effects.Count, 4);

  SpawnBonus(*w, 11, {8, 8}); // unknown kind: the zero record
  EXPECT_EQ(w->BonusCount, 3);
  EXPECT_EQ(w->Bonuses[3].Kind, 0);

  // The lift is added in double: -0.5 + 0.4 rounds to -0.1f, not to -0.5f + 0.4f.
  w->Cell(9, 9).Height = -2;
  SpawnBonus(*w, 4, {9, 9});
  EXPECT_EQ(w->Bonuses[4].Pos.y, static_cast<float>(-0.5 + 0.4));

  w->BonusCount = -1; // a broken count: refused, and no puffs
  SpawnBonus(*w, 1, {10, 10});
  EXPECT_EQ(w->BonusCount, -1);
  EXPECT_EQ(w->Effects.Count, 4);
}

TEST(Respawn, RebuildsUnitsFromKindCellAndData) {
  auto w = FlatWorld(8);
  // Three stored units; the second stands on the first's cell and is refused.
  w->UnitCount = 3;
  int kinds[] = {1, 2, 3};
  // 10.7 and 10.2 both fall in cell 10, so the second unit would stand exactly on the first.
  float xs[] = {10.7f, 10.2f, 30.1f};
  for (int k = 1; k <= 3; ++k) {
    w->Units[k] = {};
    w->Units[k].Kind = kinds[k - 1];
    w->Units[k].Pos = {xs[k - 1], 99, 10.9f};
    w->Units[k].AiState = k * 100;
    w->Units[k].Health = 1; // not taken from the file
  }
  // Survivors close up: stored unit 3 lands in slot 2 with its data 300, and its x of 30.1 snaps
  // to the cell centre 30.5.
  RespawnUnits(*w);
  ASSERT_EQ(w->UnitCount, 2);
  EXPECT_EQ(w->Units[1].Kind, 1);
  EXPECT_EQ(w->Units[1].Pos.x, 10.5f);
  EXPECT_EQ(w->Units[1].Health, 70);
  EXPECT_EQ(w->Units[2].Kind, 3);
  EXPECT_EQ(w->Units[2].AiState, 300);
  EXPECT_EQ(w->Units[2].Pos.x, 30.5f);
}

TEST(Respawn, BonusesKeepTheirStoredColour) {
  auto w = FlatWorld(8);
  // White differs from both stored colours, so a respawn that took DayColor for kind 6 would show.
  w->Params().DayColor = {1, 1, 1, 1};
  w->BonusCount = 2;
  w->Bonuses[1] = {};
  w->Bonuses[1].Kind = 6;
  w->Bonuses[1].Pos = {4.2f, 0, 5.7f};
  w->Bonuses[1].Color = {0.1f, 0.2f, 0.3f, 0.4f};
  w->Bonuses[2] = {};
  w->Bonuses[2].Kind = 1;
  w->Bonuses[2].Pos = {9.9f, 0, 9.1f};
  w->Bonuses[2].Color = {1, 0, 0, 1};
  RespawnBonuses(*w);
  ASSERT_EQ(w->BonusCount, 2);
  EXPECT_EQ(w->Bonuses[1].Color.g, 0.2f);
  EXPECT_EQ(w->Bonuses[1].Pos.x, 4.5f);
  EXPECT_EQ(w->Bonuses[2].Color.g, 0.0f);
  // All four puffs belong to the kind 1 bonus; kind 6 brings none.
  EXPECT_EQ(w->Effects.Count, 4);
}

TEST(Respawn, A128thStoredBonusIsNotAppendedAndAddsNoPuffs) {
  auto w = FlatWorld(8);
  w->BonusCount = 128;
  for (int k = 1; k <= 128; ++k) {
    w->Bonuses[k] = {};
    // Only the last record is of a kind that brings puffs, so any effect would come from the
    // refused one.
    w->Bonuses[k].Kind = k == 128 ? 1 : 4;
    w->Bonuses[k].Pos = {float(k % 100) + 1, 0, float(k / 100) + 1};
  }
  RespawnBonuses(*w);
  EXPECT_EQ(w->BonusCount, 127);
  EXPECT_EQ(w->Effects.Count, 0);
}

TEST(FindBallSpawners, ScansInnerCellsInOrderUpToTen) {
  auto w = FlatWorld(8);
  w->Cell(0, 5).Decor = TDecorKind::BallSpawner; // column 0 is not scanned
  w->Cell(5, 0).Decor = TDecorKind::BallSpawner; // row 0 is not scanned
  // The comma runs the scan first and then reads the slot, which stays 0 as nothing was found.
  EXPECT_EQ((FindBallSpawners(*w), w->BallSpawners[0].X), 0);
  for (int i = 0; i < 12; ++i) w->Cell(10 + i, 3).Decor = TDecorKind::BallSpawner;
  w->Cell(10, 2).Decor = TDecorKind::BallSpawner;
  // Thirteen cells qualify and ten are kept. The scan goes through z within each x: (10, 2), (10,
  // 3), (11, 3) and on to (18, 3) at index 9.
  FindBallSpawners(*w);
  EXPECT_EQ(w->BallSpawners[0].X, 10);
  EXPECT_EQ(w->BallSpawners[0].Z, 2);
  EXPECT_EQ(w->BallSpawners[1].Z, 3);
  EXPECT_EQ(w->BallSpawners[9].X, 18);
}

TEST(EffectList, CapacityAndRemoval) {
  auto w = FlatWorld();
  TEffectList& list = w->Effects;
  // The count is set by hand to leave one free slot of 2500.
  list.Count = 2499;
  AddEffect(list, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 10, 0, {1, 1, 1, 1}, 0.1f, 0);
  EXPECT_EQ(list.Count, 2500);
  EXPECT_EQ(list.Items[2500].Kind, 1);
  AddEffect(list, 2, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 10, 0, {1, 1, 1, 1}, 0.1f, 0);
  EXPECT_EQ(list.Count, 2500);
  RemoveEffect(list, 2500);
  EXPECT_EQ(list.Count, 2499);
}

TEST(EffectList, RemoveEffectAtTakesEveryEmitterOfABonus) {
  auto w = FlatWorld();
  TEffectList& list = w->Effects;
  const TVec3 centre{5.5f, 2.4f, 6.5f};
  AddEffect(list, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 10, 0, {1, 1, 1, 1}, 0.1f, 0);
  for (int i = 0; i < 4; ++i)
    AddEffect(list, 3, {0, 0, 0}, centre, {0, 0, 0}, 600, 5, {1, 1, 1, 1}, 0.15f, 1);
  AddEffect(list, 3, {0, 0, 0}, {5.5f, 2.4f, 6.6f}, {0, 0, 0}, 600, 5, {1, 1, 1, 1}, 0.15f, 1);
  // Matching is by the centre kept in Spin. Four matches in a row must all go, however removals
  // shift the records; the emitter 0.1 away in z stays.
  RemoveEffectAt(*w, centre);
  ASSERT_EQ(list.Count, 2);
  EXPECT_EQ(list.Items[1].Kind, 1);
  EXPECT_EQ(list.Items[2].Spin.z, 6.6f);
}
