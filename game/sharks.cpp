/*
 * Steers the sharks toward the player's unit while the shark alarm is on in a world with water,
 * and kills the hero when one comes close enough to bite. Each shark is pushed, moved and slowed
 * before its bite is tested, so the test uses its new position.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/balls.h"
#include "game/board.h"
#include "game/creature.h"
#include "game/damage.h"
#include "game/form.h"

namespace {

constexpr float kSharkSpeedFactor[3] = {0.8f, 0.9f, 1.0f};
constexpr int kSharks = 19;

} // namespace

void UpdateSharks(Tvform& f) {
  TWorld& w = *f.World;
  if (!w.SharkAlarm || w.Params().HasWater != 1 || w.World6) return;
  // The clamp keeps the index inside the table; difficulty 2 gives a push of 0.08 and a limit of
  // 0.71 per axis.
  const float factor = kSharkSpeedFactor[std::clamp(w.Difficulty, 0, 2)];
  const float a = static_cast<float>(0.08 * factor);
  const float c = static_cast<float>(0.71 * factor);
  const TUnit& hero = w.Units[f.PlayerUnit];
  const float shield = w.Bodies[f.PlayerUnit].Invulnerability;
  for (int k = 1; k <= kSharks; ++k) {
    TShark& s = w.Sharks[k];
    double h = HeadingBetween(s.X, s.Z, hero.Pos.x, hero.Pos.z);
    s.VelX = std::clamp(static_cast<float>(s.VelX + a * std::sin(h)), -c, c);
    s.VelZ = std::clamp(static_cast<float>(s.VelZ - a * std::cos(h)), -c, c);
    s.X += s.VelX;
    s.Z += s.VelZ;
    if (std::fabs(s.VelX) > 0.001 || std::fabs(s.VelZ) > 0.001)
      s.Heading = HeadingFromVelocity(s.VelX, s.VelZ);
    s.VelX = static_cast<float>(0.8 * s.VelX);
    s.VelZ = static_cast<float>(0.8 * s.VelZ);
    s.Wobble = static_cast<float>(s.Wobble + 0.1);
    if (s.Wobble >= 2 * std::numbers::pi)
      s.Wobble = static_cast<float>(s.Wobble - 2 * std::numbers::pi);
    if (!hero.Alive) continue;
    TVec3 bite{static_cast<float>(s.X + 0.5 * std::sin(s.Wobble)), 0,
               static_cast<float>(s.Z + 0.5 * std::cos(s.Wobble))};
    if (Distance(bite, hero.Pos) <= 3.0 * hero.Radius && shield == 0) {
      KillHero(f, false);
      // Stops at the first bite, so KillHero runs at most once a call.
      return;
    }
  }
}
