#include "autopilot/pilot_run.h"

#include <algorithm>
#include <cstdio>

#include "game/world_lists.h"

TRunTally::TRunTally(const TWorld& w) {
  run_.TimeLimit = w.Bodies[kPlayerUnit].TimeLeft;
  lives_ = w.Bodies[kPlayerUnit].Lives;
}

void TRunTally::Count(const TWorld& w, int32_t timeLeft, bool onScales) {
  const TUnitBody& body = w.Bodies[kPlayerUnit];
  if (!run_.Finished) ++run_.Steps;
  const bool alive = w.Units[kPlayerUnit].Alive != 0;
  if (wasAlive_ && !alive && timeLeft <= 1) ++run_.TimeOuts;
  wasAlive_ = alive;
  if (body.Lives < lives_) run_.LivesLost += lives_ - body.Lives;
  lives_ = body.Lives;
  if (!run_.Finished && onScales) run_.Segments = std::max(run_.Segments, body.SegmentCount);
  run_.Finished |= w.ExitReached != 0 || w.BossBeaten != 0;
}

void PrintRun(int level, uint32_t seed, const TPilotRun& run) {
  std::printf("level %d seed %u: %s, %.0f%% of the time, %d lives lost, %d at the scales\n", level,
              seed, run.Finished ? "finished" : "not finished", 100.0 * run.Steps / run.TimeLimit,
              run.LivesLost, run.Segments);
}
