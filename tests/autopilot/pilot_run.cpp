#include "autopilot/pilot_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/world_lists.h"

namespace {

// A ball the tongue could take now: within its reach of the head, and no higher or lower than
// a tongue point holds a ball.
bool BallInReach(const TWorld& w) {
  const TUnit& head = w.Units[kPlayerUnit];
  if (head.Alive == 0 || head.EatProgress > 0) return false;
  const double reach = 0.21 * head.Radius * head.TongueMax + 0.28;
  for (int b = 1; b <= std::min(w.BallCount, kMaxBalls); ++b) {
    const TVec3& p = w.Balls[b].Pos;
    if (std::hypot(p.x - head.Pos.x, p.z - head.Pos.z) <= reach &&
        std::fabs(p.y - head.Pos.y) <= 0.28)
      return true;
  }
  return false;
}

} // namespace

TRunTally::TRunTally(const TWorld& w) {
  run_.TimeLimit = w.Bodies[kPlayerUnit].TimeLeft;
  lives_ = w.Bodies[kPlayerUnit].Lives;
  segments_ = w.Bodies[kPlayerUnit].SegmentCount;
}

void TRunTally::Count(const TWorld& w, int32_t timeLeft, bool onScales) {
  const TUnitBody& body = w.Bodies[kPlayerUnit];
  if (!run_.Finished) ++run_.Steps;
  const bool alive = w.Units[kPlayerUnit].Alive != 0;
  if (wasAlive_ && !alive && timeLeft <= 1) ++run_.TimeOuts;
  wasAlive_ = alive;
  // A swallow adds one segment or two; a respawn, which also sets the body's length, costs a life.
  if (body.SegmentCount > segments_ && body.Lives == lives_ && !run_.Finished) ++run_.BallsEaten;
  const bool inReach = !run_.Finished && BallInReach(w);
  if (inReach && !ballInReach_) ++run_.BallsInReach;
  ballInReach_ = inReach;
  segments_ = body.SegmentCount;
  if (body.Lives < lives_) run_.LivesLost += lives_ - body.Lives;
  lives_ = body.Lives;
  if (!run_.Finished && onScales) run_.Segments = std::max(run_.Segments, body.SegmentCount);
  run_.Finished |= w.ExitReached != 0 || w.BossBeaten != 0;
}

void PrintRun(int level, uint32_t seed, const TPilotRun& run) {
  std::printf("level %d seed %u: %s, %.0f%% of the time, %d lives lost (%d to the clock), %d balls "
              "eaten (%d times one in reach), %d at the scales\n",
              level, seed, run.Finished ? "finished" : "not finished",
              100.0 * run.Steps / run.TimeLimit, run.LivesLost, run.TimeOuts, run.BallsEaten,
              run.BallsInReach, run.Segments);
}
