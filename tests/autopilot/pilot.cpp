#include "autopilot/pilot.h"

#include <cmath>
#include <limits>

#include "autopilot/game_copy.h"
#include "engine/delphi_math.h"
#include "game/form.h"
#include "game/level_exit.h"
#include "game/levels.h"
#include "game/program.h"
#include "game/random.h"
#include "game/virtual_keys.h"
#include "game/world_lists.h"

namespace {

constexpr int kHeldSteps = 4;   // steps each choice of keys is held
constexpr int kCoastSteps = 16; // steps a plan looks on, keys released, to see where it ends
// What a plan's outcome is worth against the walking distance it leaves to the goal.
constexpr double kExitWorth = 1000, kDeathCost = 1000, kFinaleWorth = 500, kHurtCost = 50;
constexpr double kSegmentWorth = 8, kOnScalesWorth = 5, kChewingWorth = 4;

bool StandsOn(const TVec3& p, const TVec3& device) {
  return Trunc(p.x) == Trunc(device.x) && Trunc(2.0 * p.y) == Trunc(2.0 * device.y) &&
         Trunc(p.z) == Trunc(device.z);
}

// What one plan came to, read from the copy of the world after it.
struct TOutcome {
  bool Died = false;
  int32_t Segments = 0;
  bool Chewing = false;
  bool Exit = false;
  bool Hurt = false;
  bool Finale = false; // the last level's scales opened: its body shrinks, the turrets fire
};

} // namespace

// The second host seeds the generator as it starts; seeding it with the current value keeps
// the game's sequence.
TPilot::TPilot(THeadlessHost& game) : game_(game), sim_(RandSeed), board_(*game.Form().World) {
  sim_.Form().SoundOn = 0;
}

bool TPilot::LevelLeft() const {
  const TWorld& w = *game_.Form().World;
  return w.GameState != 1 || w.Level != level_;
}

void TPilot::Press(THeadlessHost& host, const TKeys& keys) {
  host.SetKey(Vk::Left, keys.Dx < 0);
  host.SetKey(Vk::Right, keys.Dx > 0);
  host.SetKey(Vk::Up, keys.Dz < 0);
  host.SetKey(Vk::Down, keys.Dz > 0);
  host.SetKey(Vk::Ctrl, keys.Tongue);
}

TVec3 TPilot::ChooseGoal() {
  const TWorld& w = *game_.Form().World;
  const TLevelParams& p = w.LevelBlock.Params;
  const TUnit& head = w.Units[kPlayerUnit];
  const int32_t segments = w.Bodies[kPlayerUnit].SegmentCount;
  if (w.Level == kLastLevel && (w.FinaleCountdown > 0 || w.ScalesNeedle >= kNeedleOpen))
    return p.ScalesPos;
  if (w.TeleportCounter > 0 && w.Level != kLastLevel)
    return w.TeleportCounter >= kTeleportPassable ? p.TeleportPos : p.ScalesPos;
  if (segments >= kSegmentsToOpen) return p.ScalesPos;

  fromHead_.Build(board_, head.Pos, true);
  double best = TRouteField::kUnreachable;
  TVec3 goal = head.Pos;
  for (int b = 1; b <= w.BallCount; ++b) {
    const TBall& ball = w.Balls[b];
    if (b == w.Units[kPlayerUnit].EatenBall || ball.Life <= 0) continue;
    const double d = fromHead_.DistanceFrom(ball.Pos);
    if (d < best) {
      best = d;
      goal = ball.Pos;
    }
  }
  if (best < TRouteField::kUnreachable) return goal;
  // No ball in reach: wait beside the nearest spawner, which throws while the creature is near.
  for (const TCell& s : w.BallSpawners) {
    if (s.X == 0 && s.Z == 0) continue;
    const TVec3 beside{s.X + 0.5f, 0, s.Z + 2.5f};
    const double d = fromHead_.DistanceFrom(beside);
    if (d < best) {
      best = d;
      goal = beside;
    }
  }
  return goal;
}

// Plays the keys on a copy of the game, then lets go and watches it coast. The copy draws the
// game's own random numbers, which are handed back afterwards: planning leaves the game's
// sequence as it was, and the keys chosen play out in the game as they did in the copy.
double TPilot::Rollout(const TKeys& keys) {
  Tvform& sim = sim_.Form();
  CopyGame(game_.Form(), sim);
  const TWorld& w = *sim.World;
  const int32_t lives = w.Bodies[kPlayerUnit].Lives;
  const int32_t segments = w.Bodies[kPlayerUnit].SegmentCount;
  const uint32_t seed = RandSeed;
  TOutcome o;
  Press(sim_, keys);
  for (int s = 0; s < kHeldSteps + kCoastSteps; ++s) {
    if (s == kHeldSteps) sim_.ReleaseAll();
    UpdateStep(sim);
    if (w.GameState != 1 || w.Level != level_) break;
    o.Died |= w.Units[kPlayerUnit].Alive == 0 || w.Bodies[kPlayerUnit].Lives < lives;
    o.Hurt |= w.Bodies[kPlayerUnit].Tumble != 0;
    o.Exit |= w.ExitReached != 0;
    o.Finale |= w.FinaleCountdown > 0;
    if (o.Died || o.Exit) break;
  }
  RandSeed = seed;
  sim_.Sounds.clear();
  o.Segments = w.Bodies[kPlayerUnit].SegmentCount;
  o.Chewing = w.Units[kPlayerUnit].EatProgress > 0;

  if (o.Exit || w.BossBeaten) return -kExitWorth;
  double score = toGoal_.DistanceFrom(w.Units[kPlayerUnit].Pos);
  if (o.Died) score += kDeathCost;
  if (o.Finale) return score - kFinaleWorth; // the shrinking body is the finale's, not a loss
  if (o.Hurt) score += kHurtCost;
  score -= kSegmentWorth * (o.Segments - segments);
  if (o.Chewing) score -= kChewingWorth;
  if (goalIsScales_ && StandsOn(w.Units[kPlayerUnit].Pos, w.LevelBlock.Params.ScalesPos))
    score -= kOnScalesWorth;
  return score;
}

TPilot::TKeys TPilot::Decide() {
  const TWorld& w = *game_.Form().World;
  const TVec3 goal = ChooseGoal();
  const TVec3& scales = w.LevelBlock.Params.ScalesPos;
  goalIsScales_ = goal.x == scales.x && goal.z == scales.z;
  toGoal_.Build(board_, goal);
  const TUnit& head = w.Units[kPlayerUnit];
  bool ballNear = false;
  for (int b = 1; b <= w.BallCount; ++b)
    ballNear |= b != head.EatenBall &&
                std::hypot(w.Balls[b].Pos.x - head.Pos.x, w.Balls[b].Pos.z - head.Pos.z) < 2.5;
  const bool tongueFree = head.ActState == 0 && head.EatProgress == 0;

  TKeys best;
  double bestScore = std::numeric_limits<double>::max();
  for (int tongue = 0; tongue <= (ballNear && tongueFree ? 1 : 0); ++tongue)
    for (int dx = -1; dx <= 1; ++dx)
      for (int dz = -1; dz <= 1; ++dz) {
        TKeys k{dx, dz, tongue == 1};
        const double score = Rollout(k);
        if (score < bestScore) {
          bestScore = score;
          best = k;
        }
      }
  return best;
}

TPilotRun TPilot::PlayLevel(int maxSteps) {
  TWorld& w = *game_.Form().World;
  level_ = w.Level;
  TRunTally tally(w);
  while (tally.Run().Steps < maxSteps && !LevelLeft()) {
    const TKeys keys = Decide();
    Press(game_, keys);
    for (int s = 0; s < kHeldSteps && !LevelLeft(); ++s) {
      const int32_t timeLeft = w.Bodies[kPlayerUnit].TimeLeft;
      game_.Steps(1);
      game_.Sounds.clear();
      tally.Count(w, timeLeft, StandsOn(w.Units[kPlayerUnit].Pos, w.LevelBlock.Params.ScalesPos));
    }
  }
  game_.ReleaseAll();
  return tally.Run();
}
