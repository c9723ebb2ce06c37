// The effect pass steps runs of particles with the creature's reach measured once per run; it
// leaves the list as stepping each effect on its own with the plain reach test would.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "effect_fixture.h"
#include "game/effect_step.h"
#include "game/effects.h"
#include "game/random.h"

namespace {

void Move(TEffect& e) {
  e.Pos.x += e.Vel.x;
  e.Pos.y += e.Vel.y;
  e.Pos.z += e.Vel.z;
}

// One effect at a time: particles and sparkles only.
void PlainPass(const Tvform& f, TEffectList& list) {
  const int32_t n = list.Count;
  for (int32_t i = 1; i <= n && i <= list.Count; ++i) {
    TEffect& e = list.Items[i];
    bool keep;
    if (e.Kind == TEffectKind::Sparkle) {
      Move(e);
      keep = !AgeOut(e);
      if (keep) AddSpark(list, e.Pos, 35, e.Color, 0.05f);
    } else if (!NearPlayer(f, e.Pos)) {
      keep = false;
    } else {
      Move(e);
      e.Spin.x += e.Spin.y;
      e.Size += e.Spin.z;
      e.Vel.y = static_cast<float>(e.Vel.y - double(list.Gravity) * e.GravityFactor);
      keep = !AgeOut(e);
    }
    if (!keep) RemoveEffect(list, i);
  }
}

float Around(double centre, double spread) {
  return static_cast<float>(centre + spread * (Random() - 0.5));
}

TEST(ParticleRuns, LeaveTheListAsThePlainPass) {
  TRuleWorld t;
  RandSeed = 11;
  static const int32_t kKinds[] = {TEffectKind::Glow, TEffectKind::Smoke, TEffectKind::Ring,
                                   TEffectKind::Sparkle};
  const auto plain = std::make_unique<TEffectList>();
  int removed = 0;
  for (int round = 0; round < 200; ++round) {
    t.Hero().Pos = {Around(64, 40), Around(0, 30), Around(64, 40)};
    const TVec3 p = t.Hero().Pos;
    const double edge = static_cast<int>(p.y) + 15.0;
    TEffectList& list = t.w.Effects;
    ClearEffects(list);
    list.Gravity = Around(0.02, 0.04);
    const int count = 1 + Random(kMaxEffects);
    // Every fourth pass keeps all its effects, so that sparkles' sparks lengthen the list.
    const bool keepAll = round % 4 == 2;
    for (int k = 0; k < count; ++k) {
      // Most within a few float steps of the reach's edge, along one axis or along a diagonal,
      // where the reach's corners are.
      const double d = keepAll      ? edge * 0.9 * Random()
                       : k % 3 == 0 ? edge * 2 * Random()
                                    : edge * (1 + (Random() - 0.5) * 4e-6);
      const double s = k % 2 == 0 ? 0 : d / std::sqrt(3.0);
      const TVec3 at = s == 0 ? TVec3{static_cast<float>(p.x + d), p.y, p.z}
                              : TVec3{static_cast<float>(p.x + s), static_cast<float>(p.y - s),
                                      static_cast<float>(p.z + s)};
      // Some spins beyond the finite range, which the quick tests read alongside the position.
      static const float kOddSpins[] = {std::numeric_limits<float>::infinity(),
                                        -std::numeric_limits<float>::infinity(),
                                        std::numeric_limits<float>::quiet_NaN()};
      const float spin = k % 7 == 3 ? kOddSpins[k % 3] : Around(0, 1);
      AddEffect(list, kKinds[Random(round % 2 == 0 ? 4 : 3)], at, {spin, 0, 0},
                {Around(0, 0.2), Around(0, 0.2), Around(0, 0.2)}, keepAll ? 0 : Random(4),
                Around(0, 2), {1, 1, 1, 1}, 0.1f, 0);
    }
    *plain = list;
    PlainPass(t.f, *plain);
    UpdateEffects(t.f, list);
    ASSERT_EQ(list.Count, plain->Count) << "round " << round;
    ASSERT_EQ(std::memcmp(&list.Items[1], &plain->Items[1], sizeof(TEffect) * list.Count), 0)
        << "round " << round;
    removed += count - list.Count;
  }
  EXPECT_GT(removed, 1000);
}

} // namespace
