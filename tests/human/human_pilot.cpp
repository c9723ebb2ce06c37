#include "human/human_pilot.h"

#include <algorithm>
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

constexpr int kHeldSteps = 6;    // a choice is held for 150 ms
constexpr int kCoastSteps = 18;  // then the look-ahead lets go and watches where it ends
constexpr double kSight = 10;    // how far around the creature the screen shows
constexpr double kReach = 2.5;   // what the tongue may be worth trying on
constexpr double kThreat = 4;    // what a jump may be worth dodging
constexpr float kOffWayCost = 3; // the paving is the way; the land beside it a detour
// What an imagined outcome is worth against the walking distance it leaves to the goal.
constexpr double kExitWorth = 1000, kDeathCost = 1000, kFinaleWorth = 500, kHurtCost = 50;
constexpr double kSegmentWorth = 8, kOnScalesWorth = 5, kChewingWorth = 4;

TVec3 CentreOf(TCell c, float y) {
  return {c.X + 0.5f, y, c.Z + 0.5f};
}

double Apart(const TVec3& a, const TVec3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

bool IsShot(int32_t kind) {
  return kind == TEffectKind::CactusShot || kind == TEffectKind::BigCactusShot ||
         kind == TEffectKind::SnowmanShot || kind == TEffectKind::RobotLaser ||
         kind == TEffectKind::TurretLaser;
}

// What one imagined choice came to, read from the copy of the world after it.
struct TOutcome {
  bool Died = false; // also the ways that end in death later: the water's sharks, a fall
  bool Hurt = false;
  bool Exit = false;
  bool Fled = false;   // into the last level's teleport, leaving the boss standing
  bool Finale = false; // the last level's scales opened: its body shrinks, the turrets fire
  int32_t Segments = 0;
  bool Chewing = false;
};

} // namespace

// A second host seeds the shared generator as it starts; seeding it with its current value
// leaves the game's sequence as it was.
THumanPilot::THumanPilot(THeadlessHost& game)
    : game_(game), sim_(RandSeed), board_(*game.Form().World) {
  sim_.Form().SoundOn = 0;
}

bool THumanPilot::LevelLeft() const {
  const TWorld& w = *game_.Form().World;
  return w.GameState != TGameState::Game || w.Level != level_;
}

bool THumanPilot::OnScales(const TVec3& p) const {
  return Trunc(p.x) == way_.Scales.X && Trunc(p.z) == way_.Scales.Z &&
         Trunc(2.0 * p.y) == Trunc(2.0 * way_.DeviceTop);
}

void THumanPilot::Press(THeadlessHost& host, const TKeys& keys) {
  host.SetKey(Vk::Left, keys.Dx < 0);
  host.SetKey(Vk::Right, keys.Dx > 0);
  host.SetKey(Vk::Up, keys.Dz < 0);
  host.SetKey(Vk::Down, keys.Dz > 0);
  host.SetKey(Vk::Ctrl, keys.Tongue);
  host.SetKey(Vk::Space, keys.Jump);
}

// Remembers the ball spawners that come into sight.
void THumanPilot::LookAround() {
  const TWorld& w = *game_.Form().World;
  const TVec3& head = w.Units[kPlayerUnit].Pos;
  const int r = static_cast<int>(kSight);
  for (int x = Trunc(head.x) - r; x <= Trunc(head.x) + r; ++x)
    for (int z = Trunc(head.z) - r; z <= Trunc(head.z) + r; ++z) {
      if (x < 0 || z < 0 || x >= kBoardSize || z >= kBoardSize) continue;
      if (w.Cell(x, z).Decor != TDecorKind::BallSpawner) continue;
      if (Apart(head, CentreOf({x, z}, 0)) > kSight) continue;
      const bool known = std::any_of(spawnersSeen_.begin(), spawnersSeen_.end(),
                                     [&](TCell s) { return s.X == x && s.Z == z; });
      if (!known) spawnersSeen_.push_back({x, z});
    }
}

// Where to go now: into the open teleport; onto the scales with a body long enough (on the last
// level, to stay there while the turrets fire at the boss); else to the nearest ball in sight,
// the nearest spawner seen, or on along the way to find more. What it reads of the exit is on
// the screen: the scales' needle, the teleport opening and the finale's green sky.
void THumanPilot::ChooseGoal() {
  const TWorld& w = *game_.Form().World;
  const TUnit& head = w.Units[kPlayerUnit];
  const int32_t segments = w.Bodies[kPlayerUnit].SegmentCount;
  const bool last = w.Level == kLastLevel;
  goal_ = &alongTheWay_;
  goalIsScales_ = true;
  if (last && (w.FinaleCountdown > 0 || w.ScalesNeedle >= kNeedleOpen)) return;
  if (!last && w.TeleportCounter >= kTeleportPassable) {
    toGoal_.Build(board_, CentreOf(way_.Teleport, way_.DeviceTop));
    goal_ = &toGoal_;
    goalIsScales_ = false;
    return;
  }
  if (!last && w.TeleportCounter > 0) return;
  if (segments >= kSegmentsToOpen) return;

  fromHead_.Build(board_, head.Pos, true);
  double best = TRouteField::kUnreachable;
  TVec3 target{};
  for (int b = 1; b <= w.BallCount; ++b) {
    const TBall& ball = w.Balls[b];
    if (b == head.EatenBall || ball.Life <= 0 || Apart(ball.Pos, head.Pos) > kSight) continue;
    const double d = fromHead_.DistanceFrom(ball.Pos);
    if (d < best) {
      best = d;
      target = ball.Pos;
    }
  }
  if (best >= TRouteField::kUnreachable)
    for (const TCell s : spawnersSeen_) {
      const double d = fromHead_.DistanceFrom(CentreOf(s, 0));
      if (d < best) {
        best = d;
        target = CentreOf(s, 0);
      }
    }
  if (best >= TRouteField::kUnreachable) return; // nothing to eat known: on along the way
  toGoal_.Build(board_, target);
  goal_ = &toGoal_;
  goalIsScales_ = false;
}

// Plays the keys on the copy, then lets go and watches it coast.
double THumanPilot::Imagine(const TKeys& keys, uint32_t chance) {
  Tvform& sim = sim_.Form();
  CopyGame(game_.Form(), sim);
  RandSeed = chance;
  const TWorld& w = *sim.World;
  const TUnit& head = w.Units[kPlayerUnit];
  const TUnitBody& body = w.Bodies[kPlayerUnit];
  const int32_t lives = body.Lives;
  const int32_t segments = body.SegmentCount;
  const bool last = level_ == kLastLevel;
  TOutcome o;
  Press(sim_, keys);
  for (int s = 0; s < kHeldSteps + kCoastSteps; ++s) {
    if (s == kHeldSteps) sim_.ReleaseAll();
    UpdateStep(sim);
    if (w.GameState != TGameState::Game || w.Level != level_) break;
    const bool fell = w.Floor < 0 && head.Pos.y < 0;
    o.Died |= head.Alive == 0 || body.Lives < lives || w.SharkAlarm != 0 || fell;
    o.Hurt |= body.Tumble != 0;
    o.Exit |= last ? w.BossBeaten != 0 : w.ExitReached != 0;
    o.Fled |= last && w.ExitReached != 0;
    o.Finale |= w.FinaleCountdown > 0;
    if (o.Died || o.Exit || o.Fled) break;
  }
  sim_.Sounds.clear();
  o.Segments = body.SegmentCount;
  o.Chewing = head.EatProgress > 0;

  if (o.Exit) return -kExitWorth;
  double score = goal_->DistanceFrom(head.Pos);
  if (o.Died || o.Fled) score += kDeathCost;
  if (o.Finale) return score - kFinaleWorth; // the shrinking body is the finale's, not a loss
  if (o.Hurt) score += kHurtCost;
  score -= kSegmentWorth * (o.Segments - segments);
  if (o.Chewing) score -= kChewingWorth;
  if (goalIsScales_ && OnScales(head.Pos)) score -= kOnScalesWorth;
  return score;
}

THumanPilot::TKeys THumanPilot::Decide() {
  LookAround();
  ChooseGoal();
  const TWorld& w = *game_.Form().World;
  const TUnit& head = w.Units[kPlayerUnit];
  bool food = false, threat = false, target = false;
  for (int b = 1; b <= w.BallCount; ++b)
    food |= b != head.EatenBall && Apart(w.Balls[b].Pos, head.Pos) < kReach;
  for (int u = 1; u <= w.UnitCount; ++u) {
    if (u == kPlayerUnit || !w.Units[u].Alive || !w.Units[u].Active) continue;
    const double d = Apart(w.Units[u].Pos, head.Pos);
    target |= d < kReach;
    threat |= d < kThreat;
  }
  for (int e = 1; e <= w.Effects.Count; ++e)
    threat |= IsShot(w.Effects.Items[e].Kind) && Apart(w.Effects.Items[e].Pos, head.Pos) < kThreat;
  const bool tongueFree = head.ActState == 0 && head.EatProgress == 0;
  const bool tongue = tongueFree && (food || target);
  const bool jump = threat && head.Vel.y == 0;

  // Every choice is imagined with the same chance, drawn from the pilot's own count; the game's
  // generator is put back as it was.
  const uint32_t gameChance = RandSeed;
  const uint32_t chance = ++thoughts_ * 2654435761u + 1013904223u;
  TKeys best;
  double bestScore = std::numeric_limits<double>::max();
  for (int act = 0; act < 3; ++act) {
    if ((act == 1 && !tongue) || (act == 2 && !jump)) continue;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dz = -1; dz <= 1; ++dz) {
        const TKeys k{dx, dz, act == 1, act == 2};
        const double score = Imagine(k, chance);
        if (score < bestScore) {
          bestScore = score;
          best = k;
        }
      }
  }
  RandSeed = gameChance;
  return best;
}

TPilotRun THumanPilot::PlayLevel(int maxSteps) {
  TWorld& w = *game_.Form().World;
  level_ = w.Level;
  TRunTally tally(w);
  const TVec3& start = w.Units[kPlayerUnit].Pos;
  if (!ReadWay(w, {Trunc(start.x), Trunc(start.z)}, way_)) return tally.Run();
  wayCosts_.fill(kOffWayCost);
  for (const TCell c : way_.Cells) wayCosts_[c.X * kBoardSize + c.Z] = 1;
  alongTheWay_.Build(board_, CentreOf(way_.Scales, way_.DeviceTop), false, &wayCosts_);

  while (tally.Run().Steps < maxSteps && !LevelLeft()) {
    const TKeys keys = Decide();
    Press(game_, keys);
    for (int s = 0; s < kHeldSteps && !LevelLeft(); ++s) {
      const int32_t timeLeft = w.Bodies[kPlayerUnit].TimeLeft;
      game_.Steps(1);
      game_.Sounds.clear();
      tally.Count(w, timeLeft, OnScales(w.Units[kPlayerUnit].Pos));
    }
  }
  game_.ReleaseAll();
  return tally.Run();
}
