#pragma once
// The player's mind: it learns the level from the frames its eyes pass on, a little late, and
// every few steps chooses the keys to hold. It knows nothing of the game but those frames, the
// keys it pressed and what a practised player knows of the rules; it plans with models of its
// own (its slide, a ball's flight), never with the game's.

#include <cstdint>
#include <vector>

#include "autopilot/route_field.h"
#include "human/known_map.h"
#include "human/percept.h"
#include "human/self_model.h"
#include "human/tracks.h"

class TMind {
public:
  static constexpr int kHeld = 6; // steps a choice of keys is held: one choice every 150 ms

  // finale: the level is the last one, won by beating its boss from the scales; eyeError: how
  // far off its eyes place a thing along each axis, which it reckons with.
  TMind(bool finale, float eyeError);

  // A frame as it reaches the mind, and the keys the hand held in its step: only now does the
  // mind learn whether the hand slipped.
  void See(const TPercept& p, const TKeys& pressed);
  // The keys to hold from this frame on.
  TKeys Decide(int frame);

private:
  // What the keys are for now; Wait holds nothing.
  enum class TAim { Wait, Explore, Ball, Bonus, Spawner, Scales, Teleport };

  struct TSpawnerNote {
    TCell At;
    int NearFrames = 0, Throws = 0;
  };

  // Taking in a frame (mind.cpp).
  void SeeSelf(const TPercept& p);
  void LearnGrip(const TPercept& p);
  void NoteBonuses(const TPercept& p);
  void NoteThrows(const TPercept& p);
  void NoteShooters(const TPercept& p);
  double ShotAt(const TVec3& p) const;
  TKeys HeldAt(int frame) const;
  TSelf SelfAt(int frame) const;

  // Choosing what to do and how (mind_plan.cpp).
  TAim ChooseAim(const TSelf& now, TVec3& goal);
  bool ChooseBall(TVec3& goal);
  bool ChooseBonus(TVec3& goal) const;
  bool ChooseSpawner(const TSelf& now, TVec3& goal) const;
  TKeys Plan(const TSelf& now, int frame, TAim aim) const;
  double Cost(const TSelf& now, int frame, TAim aim, const TKeys& held, bool holdOn) const;
  double Danger(const TSelf& s, int frame, int step) const;
  double RouteFrom(const TSelf& s) const;
  const TBallTrack* TargetBall() const;

  bool finale_;
  TKnownMap map_;
  TTracks tracks_;
  TSelfModel model_;
  std::vector<TKeys> held_; // the keys held in each frame: as the hand held them once seen

  // The creature as last seen and reckoned on, after the step of frame seenFrame_.
  TSelf self_{};
  int seenFrame_ = 0;
  bool located_ = false;
  std::vector<TSighting> selfSeen_; // the last sightings of the head, for its slide
  std::vector<double> gripSamples_;

  int lastFrame_ = 0; // the last frame taken in
  bool dark_ = false;
  int32_t tail_ = 0;
  bool finaleLight_ = false;        // the world lit green: the last level's scales have opened
  bool doorMoving_ = false;         // the teleport's door has begun to sink
  std::vector<TSeenThing> bonuses_; // in the last frame
  std::vector<TSpawnerNote> spawnerNotes_;
  std::vector<TSeenThing> shooters_; // where the units that shoot were last seen

  // The plan's goal, the field of walking distances to it and from the head.
  TVec3 goal_{};
  int targetBall_ = -1;
  TCellCosts costs_{};
  TRouteField toGoal_, fromHead_;
};
