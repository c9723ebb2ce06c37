// What the mind goes for, and the keys that take it there: every choice of arrows and tongue is
// tried in the player's own model and weighed by what it comes to.

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/level_exit.h"
#include "human/mind.h"
#include "human/places.h"

namespace {

constexpr int kAhead = 12;      // steps a plan is followed in the player's own model
constexpr int kCoastMost = 60;  // steps of the slide after a plan followed at most
constexpr int kShotsAhead = 20; // frames past the last sighting a unit's pace is trusted
constexpr double kDeath = 1000, kUnseenGround = 2, kNearUnit = 40, kShotHit = 30;
constexpr double kCatchWorth = 15, kBallTouchCost = 2, kTongueEffort = 0.05;
constexpr double kOnScalesWorth = 3;
constexpr double kBallTouch = 0.4 + TSelfModel::kHeadRadius; // a ball this near bounces off
constexpr double kTongueHold = 0.28; // a tongue point takes a ball of scale 1 this near
constexpr float kOffWayCost = 2.5f, kOffWayForBalls = 1.3f;
constexpr int kBarrenFrames = 800; // near a spawner this long without a throw: it does not throw
constexpr double kBallRange = 12, kBonusRange = 6, kSpawnerWalk = 40;
constexpr double kWaitNear = 1.4, kWaitFar = 2.6; // where to wait for a spawner's throws
constexpr double kReady = 0.45; // the ball this far ahead of the head, for the next lick
constexpr int kSightedLately = 8;
constexpr double kUnderFire = 10; // a place a shooter reaches is as bad as this much farther

// How far a unit of this kind is best kept from the head, beyond touching.
double Berth(int32_t kind) {
  switch (kind) {
  case 4:
  case 5:
    return 1.2; // kol bombs blow up near it
  case 12:
    return 1.5; // the robot fires from close by
  default:
    return 0.4;
  }
}

double Speed(const TSelf& s) {
  return std::hypot(s.Vx, s.Vz);
}

bool StandsOn(const TVec3& p, const TVec3& device) {
  const TCell c = CellOf(p), d = CellOf(device);
  return c.X == d.X && c.Z == d.Z && std::floor(2 * p.y) == std::floor(2 * device.y);
}

// The arrows: none, then the eight directions round the compass.
constexpr TKeys kArrows[9] = {{0, 0},  {1, 0},   {1, 1},  {0, 1}, {-1, 1},
                              {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

} // namespace

const TBallTrack* TMind::TargetBall() const {
  for (const TBallTrack& b : tracks_.Balls())
    if (b.Id == targetBall_) return &b;
  return nullptr;
}

// The nearest ball by walking that flies over ground the creature can reach, fresh enough to
// be worth it; the one already gone after counts a little nearer.
bool TMind::ChooseBall(TVec3& goal) {
  double best = kBallRange;
  int chosen = -1;
  for (const TBallTrack& b : tracks_.Balls()) {
    if (b.LastFrame < lastFrame_ - kSightedLately || b.Size < 0.8f) continue;
    const TGuess g = b.At(lastFrame_ + 2 * kSightedLately, tracks_.Gravity(), map_);
    const TCell c = CellOf(g.Pos);
    if (!map_.Crossable(c.X, c.Z)) continue;
    double d = fromHead_.DistanceFrom(g.Pos) + kUnderFire * ShotAt(g.Pos);
    if (b.Id == targetBall_) d -= 1.5;
    if (d < best) {
      best = d;
      chosen = b.Id;
      goal = g.Pos;
    }
  }
  targetBall_ = chosen;
  return chosen >= 0;
}

bool TMind::ChooseBonus(TVec3& goal) const {
  double best = kBonusRange;
  for (const TSeenThing& b : bonuses_) {
    const double d = fromHead_.DistanceFrom(b.Pos);
    if (d < best) {
      best = d;
      goal = b.Pos;
    }
  }
  return best < kBonusRange;
}

// A place to wait for throws: open ground a couple of cells from a spawner that throws.
bool TMind::ChooseSpawner(const TSelf& now, TVec3& goal) const {
  double best = kSpawnerWalk;
  for (const TSpawnerNote& n : spawnerNotes_) {
    if (n.NearFrames > kBarrenFrames && n.Throws == 0) continue;
    const int r = static_cast<int>(std::ceil(kWaitFar));
    for (int x = n.At.X - r; x <= n.At.X + r; ++x)
      for (int z = n.At.Z - r; z <= n.At.Z + r; ++z) {
        const double off = std::hypot(x - n.At.X, z - n.At.Z);
        if (off < kWaitNear || off > kWaitFar || !map_.Crossable(x, z)) continue;
        const TVec3 spot = CentreOf({x, z}, now.Pos.y);
        const double d = fromHead_.DistanceFrom(spot) + kUnderFire * ShotAt(spot);
        if (d < best) {
          best = d;
          goal = CentreOf({x, z}, static_cast<float>(map_.HeightAt(x + 0.5, z + 0.5)));
        }
      }
  }
  return best < kSpawnerWalk;
}

// Into the open teleport; onto the scales with a tail long enough (on the last level to stay
// there while the world is lit green); while the tail is short after the balls in sight, a
// bonus near by, or to a spawner; else on along the way to find more.
TMind::TAim TMind::ChooseAim(const TSelf& now, TVec3& goal) {
  if (!located_ || dark_) return TAim::Wait;
  if (map_.ScalesKnown()) goal = map_.Scales();
  if (finale_ && finaleLight_ && map_.ScalesKnown()) return TAim::Scales;
  if (!finale_ && doorMoving_ && map_.TeleportKnown()) {
    if (!map_.DoorDown()) return TAim::Scales;
    goal = map_.Teleport();
    return TAim::Teleport;
  }
  TCell on{};
  const bool wayOn = map_.WayOn(on);
  const TVec3 wayGoal = CentreOf(on, static_cast<float>(map_.HeightAt(on.X + 0.5, on.Z + 0.5)));
  if (tail_ >= kSegmentsToOpen) {
    if (map_.ScalesKnown()) return TAim::Scales;
    goal = wayGoal;
    return wayOn ? TAim::Explore : TAim::Wait;
  }
  fromHead_.Build(map_, now.Pos, true);
  if (ChooseBall(goal)) return TAim::Ball;
  if (ChooseBonus(goal)) return TAim::Bonus;
  if (ChooseSpawner(now, goal)) return TAim::Spawner;
  if (wayOn) {
    goal = wayGoal;
    return TAim::Explore;
  }
  return map_.ScalesKnown() ? TAim::Scales : TAim::Wait;
}

TKeys TMind::Decide(int frame) {
  if (held_.size() < size_t(frame + kHeld)) held_.resize(frame + kHeld);
  TKeys keys;
  if (located_ && !dark_) {
    const TSelf now = SelfAt(frame);
    const TAim aim = ChooseAim(now, goal_);
    if (aim != TAim::Wait) {
      const float offWay = aim == TAim::Ball ? kOffWayForBalls : kOffWayCost;
      for (int x = 0; x < kBoardSize; ++x)
        for (int z = 0; z < kBoardSize; ++z)
          costs_[x * kBoardSize + z] = map_.OnWay(x, z) ? 1.0f : offWay;
      toGoal_.Build(map_, goal_, false, &costs_);
      keys = Plan(now, frame, aim);
    }
  }
  for (int f = frame; f < frame + kHeld; ++f) held_[f] = keys;
  return keys;
}

// Deadly or unseen ground under the head, and the units and shots it would meet, where they
// will be at the pace they were seen going.
double TMind::Danger(const TSelf& s, int frame, int step) const {
  const TCell c = CellOf(s.Pos);
  double cost = 0;
  if (map_.Deadly(c.X, c.Z)) cost += kDeath;
  if (!map_.Known(c.X, c.Z)) cost += kUnseenGround;
  if (step >= kAhead) return cost;
  const int upTo = std::min(frame, lastFrame_ + kShotsAhead);
  for (const TMovingTrack& u : tracks_.Units()) {
    const TGuess g = u.At(upTo);
    const double keep = TSelfModel::kHeadRadius + u.Size + Berth(u.Kind) + g.Spread;
    const double d = Across(g.Pos, s.Pos);
    if (d < keep) cost += kNearUnit * (keep - d) / keep;
  }
  for (const TMovingTrack& shot : tracks_.Shots()) {
    const TGuess g = shot.At(frame);
    if (Apart(g.Pos, s.Pos) < 0.5 + g.Spread) cost += kShotHit;
  }
  return cost;
}

double TMind::RouteFrom(const TSelf& s) const {
  const double d = toGoal_.DistanceFrom(s.Pos);
  return d < TRouteField::kUnreachable ? d : 50 + 3 * Across(s.Pos, goal_);
}

// What a choice of keys comes to in the player's own model: held for a while, then held on or
// let go, then the slide to a stop; weighed by the aim.
double TMind::Cost(const TSelf& now, int frame, TAim aim, const TKeys& held, bool holdOn) const {
  TSelf s = now;
  double cost = held.Tongue ? kTongueEffort : 0;
  const TBallTrack* ball = aim == TAim::Ball ? TargetBall() : nullptr;
  const double gravity = tracks_.Gravity();
  double miss = 1; // the chance that the ball gone after is not taken
  for (int k = 0; k < kAhead; ++k) {
    TKeys keys = held;
    if (k >= kHeld && !holdOn) keys.Dx = keys.Dz = 0;
    model_.Step(s, keys, map_);
    cost += Danger(s, frame + k, k);
    if (!ball) continue;
    const TGuess b = ball->At(frame + k, gravity, map_);
    if (s.TongueState > 0) {
      double best = 0;
      for (int j = 1; j <= 3; ++j) {
        const double d = Apart(model_.TonguePoint(s, j), b.Pos);
        const double off = std::max(0.0, d - 0.8 * kTongueHold * ball->Size);
        best = std::max(best, std::exp(-off * off / (2 * b.Spread * b.Spread)));
      }
      miss *= 1 - 0.85 * best;
    }
    // A ball that meets the head bounces off it somewhere.
    if (Apart(s.Pos, b.Pos) < kBallTouch) cost += kBallTouchCost * miss;
  }
  TSelf slide = s;
  for (int k = 0; k < kCoastMost && Speed(slide) > 0.01; ++k) {
    model_.Step(slide, {}, map_);
    cost += 0.3 * Danger(slide, frame + kAhead + k, kAhead + k);
  }
  switch (aim) {
  case TAim::Explore:
  case TAim::Teleport:
  case TAim::Bonus:
    return cost + RouteFrom(s) + 0.25 * RouteFrom(slide);
  case TAim::Scales:
  case TAim::Spawner:
  case TAim::Wait:
    cost += RouteFrom(slide) + 0.5 * RouteFrom(s);
    if (aim == TAim::Scales && StandsOn(slide.Pos, goal_)) cost -= kOnScalesWorth;
    return cost;
  case TAim::Ball:
    break;
  }
  if (!ball) return cost + RouteFrom(s);
  cost -= kCatchWorth * (1 - miss);
  if (RouteFrom(s) > 3) return cost + RouteFrom(s);
  // Ready for the next lick: the ball a little ahead of the head, the head at the ball's pace.
  const TGuess end = ball->At(frame + kAhead, gravity, map_);
  const TGuess before = ball->At(frame + kAhead - 1, gravity, map_);
  const TVec3 ahead{static_cast<float>(s.Pos.x + kReady * std::cos(s.Heading)), s.Pos.y,
                    static_cast<float>(s.Pos.z - kReady * std::sin(s.Heading))};
  const double pace =
      std::hypot(s.Vx - (end.Pos.x - before.Pos.x), s.Vz - (end.Pos.z - before.Pos.z));
  return cost + 2 * Across(ahead, end.Pos) + 3 * pace;
}

TKeys TMind::Plan(const TSelf& now, int frame, TAim aim) const {
  TKeys best;
  double lowest = std::numeric_limits<double>::max();
  for (const bool tongue : {false, true}) {
    if (tongue && aim != TAim::Ball) break;
    for (const TKeys& arrows : kArrows)
      for (const bool holdOn : {true, false}) {
        const TKeys k{arrows.Dx, arrows.Dz, tongue};
        const double c = Cost(now, frame, aim, k, holdOn);
        if (c < lowest) {
          lowest = c;
          best = k;
        }
      }
  }
  return best;
}
