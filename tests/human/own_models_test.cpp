// The pilot's own models against the game: its reckoning of the creature's slide and of a
// thrown ball's flight stays with what the game then does.

#include <gtest/gtest.h>

#include <algorithm>

#include "autopilot/player_start.h"
#include "engine/delphi_math.h"
#include "game/world_lists.h"
#include "human/human_pilot.h"
#include "human/places.h"
#include "human/self_model.h"
#include "human/tracks.h"
#include "support/host.h"
#include "tools/gdata_support.h"

namespace {

constexpr int32_t kNormal = 1, kFirstHero = 1;

// The first level's start yard as the pilot would have seen it.
TKnownMap YardSeen(const TWorld& w) {
  TKnownMap map;
  TPercept p;
  const TVec3& at = w.Units[kPlayerUnit].Pos;
  for (int x = Trunc(at.x) - 12; x <= Trunc(at.x) + 12; ++x)
    for (int z = Trunc(at.z) - 12; z <= Trunc(at.z) + 12; ++z) {
      const TBoardCell& c = w.Cell(x, z);
      p.Cells.push_back({x, z, c.Height, c.Piece, c.Decor});
    }
  map.See(p);
  return map;
}

TEST(SelfModel, SlidesAsTheCreatureDoes) {
  SKIP_WITHOUT_SAMPLE_DATA();
  THeadlessHost host(1);
  BeginAsPlayer(host, 1, kFirstHero, kNormal);
  const TWorld& w = host.World();
  host.Steps(40); // faded in, the start's push slid out
  const TKnownMap map = YardSeen(w);
  TSelfModel model;
  model.Grip = w.Params().Friction;
  const TUnit& head = w.Units[kPlayerUnit];
  TSelf s;
  s.Pos = head.Pos;
  s.Vx = head.Vel.x;
  s.Vz = head.Vel.z;

  struct THeld {
    TKeys Keys;
    int Steps;
  };
  const THeld script[] = {{{1, 0}, 20}, {{}, 25}, {{0, 1}, 12}, {{}, 15}, {{-1, -1}, 10}, {{}, 30}};
  double worst = 0;
  for (const THeld& held : script)
    for (int k = 0; k < held.Steps; ++k) {
      PressKeys(host, held.Keys);
      host.Steps(1);
      model.Step(s, held.Keys, map);
      worst = std::max(worst, Across(s.Pos, head.Pos));
    }
  EXPECT_LT(worst, 0.01);
  EXPECT_GT(Across(s.Pos, {50.5f, 0, 104.5f}), 3); // it went somewhere
}

// Sighted a few frames after its throw, a ball's way is known for the rest of its flight.
TEST(BallTrack, FollowsAThrownBallsFlight) {
  SKIP_WITHOUT_SAMPLE_DATA();
  THeadlessHost host(2);
  BeginAsPlayer(host, 1, kFirstHero, kNormal);
  const TWorld& w = host.World();
  for (int k = 0; k < 400 && w.BallCount == 0; ++k) host.Steps(1);
  ASSERT_GE(w.BallCount, 1); // the first throw fills slot 1, later ones go after it
  const TKnownMap map = YardSeen(w);
  const double gravity = 0.018;
  auto sighting = [&] { return TSeenThing{w.Balls[1].Kind, w.Balls[1].Pos, w.Balls[1].Scale}; };
  TBallTrack track(sighting(), 0, 0.04);
  for (int frame = 1; frame <= 4; ++frame) {
    host.Steps(1);
    track.Add(sighting(), frame, gravity, map);
  }
  const TGuess later = track.At(14, gravity, map);
  host.Steps(10);
  EXPECT_LT(Apart(later.Pos, w.Balls[1].Pos), 0.05);
}

} // namespace
