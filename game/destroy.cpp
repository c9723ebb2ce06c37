#include "game/destroy.h"

#include <algorithm>
#include <functional>

#include "game/creature.h"
#include "game/damage.h"
#include "game/effects.h"
#include "game/form.h"
#include "game/random.h"
#include "game/record_ranges.h"
#include "game/sound.h"
#include "game/world_lists.h"

namespace {

// A colour channel base + range x R; R is drawn only where range is not 0.
struct TChannel {
  double base, range;
};

struct TKill {
  int32_t kind;
  int32_t score;
  const char* sound;
  int32_t soundCount;
  int32_t particles;
  bool always; // else only when the player is nearer than 9
  TChannel r, g, b;
  double sizeBase, sizeRange;
  int32_t life;
  bool wide;
  double blastFactor; // times the unit's Radius; 0 for no blast
  int32_t segmentsLost;
};

// Kind, score, sound and how often, particles, always or only near the player, red, green and
// blue (base, range), size (base, range), life, wide spread, blast factor, segments lost.
// clang-format off
constexpr TKill kKills[] = {
  {2,  100, "Chpok", 1, 35, false, {1, 0},     {0.3, 0.7}, {0.5, 0},   0.3, 0.1, 57, false, 0,   0},
  {7,  100, "Chpok", 1, 35, false, {0.5, 0},   {0.3, 0.7}, {1, 0},     0.3, 0.1, 57, false, 0,   0},
  {3,   60, "Chpok", 1, 35, false, {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, 0.3, 0.1, 57, false, 0,   0},
  {6,   80, "Chpok", 1, 35, false, {0.5, 0.5}, {1, 0},     {0.5, 0.5}, 0.3, 0.1, 57, false, 0,   0},
  {8,  200, "Chpok", 1, 35, false, {0.5, 0.5}, {1, 0},     {0.5, 0.5}, 0.3, 0.1, 57, false, 0,   0},
  {9,  250, "Chpok", 1, 35, false, {1, 0},     {0.3, 0.7}, {0.5, 0},   0.3, 0.1, 57, false, 0,   0},
  {10, 100, "Chpok", 1, 55, false, {1, 0},     {1, 0},     {1, 0},     0.3, 0.1, 57, false, 0,   0},
  {4,  150, "Exp",   1, 45, true,  {0.9, 0.1}, {0.3, 0.5}, {0.2, 0.1}, 0.5, 0.2, 89, false, 1.5, 3},
  {5,  300, "Exp",   2, 70, true,  {0.9, 0.1}, {0.5, 0.5}, {0.4, 0.1}, 0.5, 0.2, 89, true,  3,   7},
  {12, 500, "Exp",   2, 80, true,  {0.9, 0.1}, {0.5, 0.5}, {0.4, 0.1}, 0.5, 0.2, 89, true,  2.5, 8},
};
// clang-format on

// Kinds 11, 13, 14, 15, 16, 0 and any other: no score, sound, burst or blast.
const TKill* KillOf(int32_t kind) {
  for (const TKill& k : kKills)
    if (k.kind == kind) return &k;
  return nullptr;
}

float Channel(const TChannel& c) {
  return static_cast<float>(c.range != 0 ? c.base + c.range * Random() : c.base);
}

// Steps 2 to 5 of a destruction; the record is removed by the outermost DestroyUnit.
void Destroy(Tvform& f, int a, TDestroyedUnits& destroyed) {
  TWorld& w = *f.World;
  TUnit& u = w.Units[a];
  u.Alive = 0;
  destroyed.Slots[destroyed.Count++] = a;
  const TKill* kill = KillOf(u.Kind);
  if (!kill) return;
  w.Score = SaturatingAdd(w.Score, kill->score);
  for (int32_t n = 0; n < kill->soundCount; ++n) PlaySound(f, kill->sound);
  BurstParticles(f, a);
  if (kill->blastFactor > 0) BlastDamage(f, a, destroyed);
}

} // namespace

void BurstParticles(Tvform& f, int a) {
  TWorld& w = *f.World;
  const TUnit& u = w.Units[a];
  const TKill* kill = KillOf(u.Kind);
  if (!kill) return;
  if (!kill->always && !(Distance(u.Pos, w.Units[f.PlayerUnit].Pos) < 9)) return;
  const float sideways = kill->wide ? 6.5f : 12.5f;
  for (int32_t n = 0; n < kill->particles; ++n) {
    float ox = static_cast<float>(0.2 * Random() - 0.1);
    float oy = static_cast<float>(0.075 * Random() + 0.075);
    float oz = static_cast<float>(0.2 * Random() - 0.1);
    int32_t kind = Random(2) + 1;
    TVec3 pos{u.Pos.x + ox / 4, u.Pos.y + oy / 2, u.Pos.z + oz / 4};
    TVec3 vel{ox / sideways, oy / 12.5f, oz / sideways};
    TColor4 color;
    color.r = Channel(kill->r);
    color.g = Channel(kill->g);
    color.b = Channel(kill->b);
    color.a = 1;
    float size = static_cast<float>(kill->sizeBase + kill->sizeRange * Random());
    AddEffect(w.Effects, kind, pos, {0, 0, -0.007f}, vel, kill->life, 0, color, size, 0);
  }
}

void BlastDamage(Tvform& f, int a, TDestroyedUnits& destroyed) {
  TWorld& w = *f.World;
  const TKill* kill = KillOf(w.Units[a].Kind);
  if (!kill || kill->blastFactor <= 0) return;
  // The centre and reach of the unit as it was when it exploded.
  const TVec3 centre = w.Units[a].Pos;
  const double reach = kill->blastFactor * w.Units[a].Radius;

  const int p = f.PlayerUnit;
  TUnitBody& body = w.Bodies[p];
  if (Distance(centre, w.Units[p].Pos) <= reach + w.Units[p].Radius && w.PowerTime[p] < 1 &&
      body.Invulnerability == 0)
    TakeSegments(f, kill->segmentsLost);

  // Records stay in their slots until the outermost DestroyUnit returns.
  const int32_t count = std::min(w.UnitCount, kUnitSlots - 1);
  for (int32_t j = 1; j <= count; ++j) {
    const TUnit& other = w.Units[j];
    if (j == p || other.Alive != 1) continue;
    if (Distance(centre, other.Pos) <= reach + other.Radius) Destroy(f, j, destroyed);
  }
}

void DestroyUnit(Tvform& f, int a) {
  TWorld& w = *f.World;
  if (a == f.PlayerUnit || a < 1 || a > std::min(w.UnitCount, kUnitSlots - 1)) return;
  TDestroyedUnits destroyed;
  Destroy(f, a, destroyed);
  // Highest slot first: the last record, which fills each hole, is then never a destroyed one.
  std::sort(destroyed.Slots, destroyed.Slots + destroyed.Count, std::greater<>());
  for (int32_t n = 0; n < destroyed.Count; ++n) RemoveUnit(w, destroyed.Slots[n]);
}
