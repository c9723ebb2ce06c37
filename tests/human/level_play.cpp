/*
 * Starts a level in a headless host, lets a human pilot built from the same seed play it, then
 * judges the win from the run and the state the host is left in.
 */
#include "human/level_play.h"

#include "autopilot/player_start.h"
#include "game/form.h"
#include "game/levels.h"
#include "game/world_lists.h"
#include "human/human_pilot.h"
#include "support/host.h"

namespace {

constexpr int32_t kNormal = 1;
constexpr int32_t kFirstHero = 1;

} // namespace

TLevelPlay PlayLevel(int level, uint32_t seed, const TPilotProfile& profile) {
  THeadlessHost host(seed);
  BeginAsPlayer(host, level, kFirstHero, kNormal);
  const TWorld& w = host.World();
  TLevelPlay play;
  play.Started = w.GameState == TGameState::Game && w.Level == level;
  if (!play.Started) return play;
  THumanPilot pilot(seed, level, profile);
  // TimeLeft is read before the pilot's first step, so the limit is three times the countdown as
  // it stands at the start.
  play.Run = PlayAsHuman(host, pilot, (kLivesALearnerLoses + 1) * w.Bodies[kPlayerUnit].TimeLeft);
  // Elsewhere a finished run is enough; the last level must also have brought the front end to
  // Ending.
  play.Won = play.Run.Finished &&
             (level != kLastLevel || host.Form().FrontEndState == TFrontEndState::Ending);
  return play;
}
