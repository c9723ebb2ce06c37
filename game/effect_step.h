#pragma once
// Shared pieces of the effect update: the outcome of one effect's step and the kinds' steps.

#include "engine/values.h"
#include "game/world.h"

struct Tvform;

// Removed: the effect goes. PassEnds: no further effect is stepped this time.
enum class TEffectStep { Kept, Removed, PassEnds, RemovedPassEnds };

// A glow spark at a point: no motion, shrinking slowly.
void AddSpark(TEffectList& list, const TVec3& at, int32_t life, const TColor4& color, float size);
// Trunc(player y) + 15 > distance(player, point).
bool NearPlayer(const Tvform& f, const TVec3& point);

// The same test for many points: the reach is worked out once for the creature's position and
// again whenever that has changed.
class TPlayerReach {
public:
  bool Contains(const Tvform& f, const TVec3& point);

private:
  void Measure(const TVec3& p);

  bool measured_ = false;
  TVec3 at_{};       // the creature's position the values below belong to
  double reach_ = 0; // Trunc(y) + 15
  double inner_ = 0; // squared distances clearly inside and clearly outside the reach
  double outer_ = 0;
};
// Age by one step; true when the effect has reached its Life.
bool AgeOut(TEffect& e);

TEffectStep StepHeroShot(Tvform& f, TEffectList& list, int32_t i);
TEffectStep StepCactusShot(Tvform& f, TEffectList& list, int32_t i);
TEffectStep StepSnowmanShot(Tvform& f, TEffectList& list, int32_t i);
TEffectStep StepLaser(Tvform& f, TEffectList& list, int32_t i);
