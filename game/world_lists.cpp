/*
 * Keeps the ball, unit and bonus lists dense: adding raises the count and writes the slot it then
 * names, removing copies the last record into the gap. Spawning builds a full record from a kind
 * and a cell before appending it. The two respawn functions feed stored records back through
 * spawning, which refreshes heights and kind values from the current board, so the board has to be
 * in place first.
 */
#include "game/world_lists.h"

#include <algorithm>
#include <cstring>

#include "engine/delphi_math.h"
#include "game/board.h"
#include "game/effects.h"

void AddBall(TWorld& w, int32_t kind, const TVec3& pos, const TVec3& vel, float life) {
  // A negative count is refused too, as it would lead to a slot before the list.
  if (w.BallCount < 0 || w.BallCount >= kMaxBalls) return;
  w.BallCount += 1;
  TBall& b = w.Balls[w.BallCount];
  b.Kind = kind;
  b.Pos = pos;
  b.Vel = vel;
  b.Life = life;
  b.Scale = 1.0f;
  b.Ground = 0;
}

void AddBonusRecord(TWorld& w, const TBonus& bonus) {
  if (w.BonusCount < 0 || w.BonusCount >= kMaxBonuses) return;
  w.BonusCount += 1;
  w.Bonuses[w.BonusCount] = bonus;
}

void AddUnitRecord(TWorld& w, const TUnit& unit) {
  if (w.UnitCount < 0 || w.UnitCount >= kMaxUnits) return;
  w.UnitCount += 1;
  w.Units[w.UnitCount] = unit;
  // Set after the copy, so a listed unit is active whatever the caller's record said.
  w.Units[w.UnitCount].Active = 1;
}

void RemoveBall(TWorld& w, int32_t i) {
  int32_t last = w.BallCount;
  TUnit& player = w.Units[kPlayerUnit];
  // The order of the tests matters when the chewed ball is also the last: it must end at 0. With 5
  // balls, removing ball 2 while ball 5 is chewed changes EatenBall to 2, where ball 5 is copied
  // next.
  if (player.EatenBall == i)
    player.EatenBall = 0;
  else if (player.EatenBall == last)
    player.EatenBall = i;
  w.Balls[i] = w.Balls[last];
  w.BallCount -= 1;
}

// i must be a used slot. The former last bonus now stands at i, so a loop walking upwards has to
// look at i again.
void RemoveBonus(TWorld& w, int32_t i) {
  w.Bonuses[i] = w.Bonuses[w.BonusCount];
  w.BonusCount -= 1;
}

void RemoveUnit(TWorld& w, int32_t i) {
  w.Units[i] = w.Units[w.UnitCount];
  w.UnitCount -= 1;
}

namespace {

struct TPuff {
  TColor4 color;
  float g;
};

bool HasPuffs(int32_t kind) {
  return kind == 1 || kind == 2 || kind == 3 || kind == 5;
}

// SpawnBonus asks HasPuffs first, so the default branch serves kind 5.
TPuff PuffOf(int32_t kind) {
  switch (kind) {
  case 1:
    return {{0.9f, 0.6f, 0.1f, 1}, 5};
  case 2:
    return {{0.4f, 0.6f, 0.9f, 1}, 9};
  case 3:
    return {{0.9f, 0.9f, 0.8f, 1}, 5};
  default:
    return {{0.4f, 0.4f, 0.4f, 1}, 9};
  }
}

// KindValues fills this by position, so the order of the fields must match its rows.
struct TKindValues {
  int32_t behaviour;
  float health, radius, accel, topSpeed, patrolLength, offset;
};

// Spawn values by TUnitKind. Kind 11 takes the snowman's values.
bool KindValues(int32_t kind, TKindValues& v) {
  switch (kind) {
  case 1:
    v = {1, 70, 0.21f, 0.01f, 0.19f, 0, 0.5f};
    return true;
  case 2:
    v = {2, 70, 0.28f, 0.003f, 0.07f, 50, 0.5f};
    return true;
  case 3:
    v = {3, 70, 0.28f, 0.003f, 0.02f, 100, 0.5f};
    return true;
  case 4:
    v = {4, 5, 0.21f, 0.008f, 0.07f, 100, 0.5f};
    return true;
  case 5:
    v = {5, 5, 0.21f, 0.008f, 0.07f, 100, 0.5f};
    return true;
  case 6:
    v = {6, 70, 0.21f, 0.004f, 0.04f, 100, 0.5f};
    return true;
  case 7:
    v = {2, 70, 0.28f, 0.003f, 0.057f, 50, 0.5f};
    return true;
  case 8:
    v = {8, 30, 0.28f, 0.003f, 0.057f, 50, 0.5f};
    return true;
  case 9:
    v = {9, 30, 0.28f, 0.003f, 0.057f, 50, 0.5f};
    return true;
  case 10:
    v = {10, 30, 0.38f, 0.003f, 0.057f, 50, 0.5f};
    return true;
  case 11:
    v = {11, 30, 0.38f, 0.003f, 0.057f, 50, 0.5f};
    return true;
  case 12:
    v = {12, 220, 0.38f, 0.025f, 0.037f, 50, 0.5f};
    return true;
  case 13:
    v = {13, 2200000, 0.38f, 0, 0, 50, 0.5f};
    return true;
  case 14:
    // The small offset puts this unit at the cell's corner: cell 5 gives 5.01, which still
    // truncates to 5 when the unit is respawned.
    v = {14, 1000000, 0.5f, 0, 0, 50, 0.01f};
    return true;
  case 15:
    v = {15, 1000000, 0.5f, 0.008f, 0.07f, 50, 0.01f};
    return true;
  case 16:
    v = {16, 1000000, 0.5f, 0.008f, 0.07f, 50, 0.01f};
    return true;
  default:
    return false;
  }
}

} // namespace

void SpawnBonus(TWorld& w, int32_t kind, TCell cell) {
  // A bonus the full list refuses adds no puffs: only taking their bonus ends them, so they would
  // circle an empty spot for the rest of the level.
  if (w.BonusCount < 0 || w.BonusCount >= kMaxBonuses) return;
  TBonus b{};
  if (kind >= 1 && kind <= 10) {
    b.Kind = kind;
    float x = cell.X + 0.5f, z = cell.Z + 0.5f;
    b.Pos = {x, static_cast<float>(BoardHeightAt(w, {x, 3, z}) + 0.4), z};
    b.Frame = 0;
    b.Color = kind == 6 ? w.Params().DayColor : TColor4{1, 1, 1, 1};
    b.Size = HasPuffs(kind) ? 0.2f : 1.2f;
    if (HasPuffs(kind)) {
      TPuff p = PuffOf(kind);
      // The four sign combinations give each such bonus four orbiting puffs.
      const float factors[4][2] = {{-p.g, 1}, {p.g, 1}, {-p.g, -1}, {p.g, -1}};
      for (const auto& fe : factors)
        AddEffect(w.Effects, TEffectKind::Orbit, {0, 0, 0}, b.Pos, {0, 0, 0}, 600, fe[0], p.color,
                  0.15f, fe[1]);
    }
  }
  // A kind outside 1..10 gets here as an all-zero record and still takes up a slot.
  AddBonusRecord(w, b);
}

bool SpawnUnit(TWorld& w, int32_t kind, TCell cell, int32_t data) {
  float cx = cell.X + 0.5f, cz = cell.Z + 0.5f;
  TVec3 probe{cx, BoardHeightAt(w, {cx, 0, cz}) + 0.5f, cz};
  // The bound stops at slot 128, the end of the array, even if the count is larger. Only the
  // standing unit's radius counts: 0.21 keeps others 0.63 away, while 0.38 needs 1.14 and so also
  // blocks a spot one unit off.
  for (int32_t j = 1; j <= std::min(w.UnitCount, kMaxUnits + 1); ++j)
    if (Distance(w.Units[j].Pos, probe) < 3.0 * w.Units[j].Radius) return false;

  TUnit u{};
  u.Alive = 1;
  TKindValues v{};
  if (KindValues(kind, v)) {
    u.Kind = kind;
    u.Behaviour = v.behaviour;
    u.Health = u.MaxHealth = v.health;
    u.Radius = v.radius;
    u.Accel = v.accel;
    u.TopSpeed = v.topSpeed;
    u.PatrolLength = v.patrolLength;
    u.PatrolStep = 0;
    u.AiState = data;
    u.Vel = kind == 1 ? TVec3{0.1f, 0, 0.1f} : TVec3{0.01f, 0, 0.01f};
    if (kind == 1) u.TongueMax = 17;
    // x and z must be set before the height is asked for, since the lookup uses this position.
    u.Pos = {cell.X + v.offset, 0, cell.Z + v.offset};
    u.Pos.y = BoardHeightAt(w, u.Pos) + 0.5f;
  }
  AddUnitRecord(w, u);
  return true;
}

void RespawnUnits(TWorld& w) {
  int32_t n = std::clamp(w.UnitCount, 0, 128);
  // The list is rebuilt in place. Each stored unit adds at most one, so writing never gets ahead
  // of reading. A unit refused by the spacing test drops out and later ones move down a slot.
  w.UnitCount = 0;
  for (int32_t k = 1; k <= n; ++k) {
    // A copy, because SpawnUnit may write to this very slot.
    const TUnit stored = w.Units[k];
    SpawnUnit(w, stored.Kind, {Trunc(stored.Pos.x), Trunc(stored.Pos.z)}, stored.AiState);
  }
}

void RespawnBonuses(TWorld& w) {
  int32_t n = std::clamp(w.BonusCount, 0, 128);
  w.BonusCount = 0;
  for (int32_t k = 1; k <= n; ++k) {
    const TBonus stored = w.Bonuses[k];
    int32_t before = w.BonusCount;
    SpawnBonus(w, stored.Kind, {Trunc(stored.Pos.x), Trunc(stored.Pos.z)});
    // Below the limit each call appends one bonus, so the new record is at k as well. For k = 128
    // the list is full, the count stays and no colour is written.
    if (w.BonusCount > before) w.Bonuses[k].Color = stored.Color;
  }
}

void FindBallSpawners(TWorld& w) {
  std::memset(w.BallSpawners, 0, sizeof w.BallSpawners);
  int n = 0;
  for (int x = 1; x <= 127; ++x)
    for (int z = 1; z <= 127; ++z)
      if (w.Cell(x, z).Decor == TDecorKind::BallSpawner) {
        // With more than ten spawners, the first ten by x and then z are kept.
        if (n == kBallSpawnerCount) return;
        w.BallSpawners[n++] = {x, z};
      }
}
