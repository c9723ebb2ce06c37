/*
 * Joins eyes, mind and hand into a pilot and drives it through a level. In each frame KeysFor
 * comes before the game's step and Look after it, since Look queues the percept with the keys just
 * pressed.
 */
#include "human/human_pilot.h"

#include <utility>

#include "engine/delphi_math.h"
#include "game/form.h"
#include "game/levels.h"
#include "game/virtual_keys.h"
#include "game/world_lists.h"

namespace {

// Heights match by half units: 1.1 and 1.4 agree, 1.4 and 1.6 do not.
bool OnScales(const TWorld& w) {
  const TVec3& p = w.Units[kPlayerUnit].Pos;
  const TVec3& s = w.Params().ScalesPos;
  return Trunc(p.x) == Trunc(s.x) && Trunc(p.z) == Trunc(s.z) &&
         Trunc(2.0 * p.y) == Trunc(2.0 * s.y);
}

} // namespace

void PressKeys(THeadlessHost& host, const TKeys& keys) {
  host.SetKey(Vk::Left, keys.Dx < 0);
  host.SetKey(Vk::Right, keys.Dx > 0);
  host.SetKey(Vk::Up, keys.Dz < 0);
  host.SetKey(Vk::Down, keys.Dz > 0);
  host.SetKey(Vk::Ctrl, keys.Tongue);
}

THumanPilot::THumanPilot(uint32_t seed, int32_t level, const TPilotProfile& profile,
                         TSightChange sightChange)
    : reaction_(profile.Reaction), eyes_(seed, profile.EyeError),
      hand_(seed * 2654435761u + 1, profile), sightChange_(std::move(sightChange)),
      mind_(std::make_unique<TMind>(level == kLastLevel, profile.EyeError)) {}

TKeys THumanPilot::KeysFor(int frame) {
  const bool newChoice = (frame - 1) % kHeld == 0;
  if (newChoice) meant_ = mind_->Decide(frame);
  // Asked every frame, not only at new choices, because the hand counts its tongue delay down per
  // call.
  pressed_ = hand_.Hold(meant_, newChoice);
  return pressed_;
}

void THumanPilot::Look(const TWorld& shown, int frame) {
  underway_.push_back({eyes_.Look(shown, frame), pressed_});
  if (sightChange_) sightChange_(shown, underway_.back().Seen);
  // With a reaction of 10, frame 20 reaches the mind in the look at frame 30, so it can first sway
  // the keys of frame 31.
  while (!underway_.empty() && underway_.front().Seen.Frame <= frame - reaction_) {
    mind_->See(underway_.front().Seen, underway_.front().Pressed);
    underway_.pop_front();
  }
}

TPilotRun PlayAsHuman(THeadlessHost& host, THumanPilot& pilot, int maxSteps) {
  const TWorld& w = host.World();
  const int32_t level = w.Level;
  TRunTally tally(w);
  for (int frame = 1; frame <= maxSteps; ++frame) {
    if (w.GameState != TGameState::Game || w.Level != level) break;
    PressKeys(host, pilot.KeysFor(frame));
    // Read before the step, as w is the live world and the step may change it.
    const int32_t timeLeft = w.Bodies[kPlayerUnit].TimeLeft;
    host.Steps(1);
    host.Sounds.clear();
    tally.Count(w, timeLeft, OnScales(w));
    pilot.Look(w, frame);
  }
  host.ReleaseAll();
  return tally.Run();
}
