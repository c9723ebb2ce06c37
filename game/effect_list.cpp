/*
 * Keeps effects in an unordered list whose live records fill slots 1 to Count. Adding writes the
 * slot after the last one, and removing copies the last record into the hole, so a loop that
 * removes while walking must expect another record in that slot.
 */
#include "game/effects.h"

void AddEffect(TEffectList& list, int32_t kind, const TVec3& pos, const TVec3& spin,
               const TVec3& vel, int32_t life, float gravityFactor, const TColor4& color,
               float size, float extra) {
  // A full list drops the new effect silently.
  if (list.Count < 0 || list.Count >= kMaxEffects) return;
  TEffect& e = list.Items[list.Count + 1];
  e.Color = color;
  e.Kind = kind;
  e.Pos = pos;
  e.Spin = spin;
  e.Vel = vel;
  e.Age = 0;
  e.Life = life;
  e.GravityFactor = gravityFactor;
  e.Size = size;
  e.Extra = extra;
  list.Count += 1;
}

void ClearEffects(TEffectList& list) {
  list.Count = 0;
}

void RemoveEffect(TEffectList& list, int32_t i) {
  list.Items[i] = list.Items[list.Count];
  list.Count -= 1;
}

void RemoveEffectAt(TWorld& world, const TVec3& point) {
  TEffectList& list = world.Effects;
  int32_t i = 1;
  while (i <= list.Count) {
    const TVec3& s = list.Items[i].Spin;
    if (s.x == point.x && s.y == point.y && s.z == point.z)
      RemoveEffect(list, i); // test the same slot again
    else
      ++i;
  }
}
