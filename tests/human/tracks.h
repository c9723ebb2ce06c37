#pragma once
// The things the player follows with its eyes from frame to frame: each sighting joined to the
// thing it saw before, and from the sightings where each is going. A ball flies on a straight
// line across the ground, rises and falls under gravity and bounces up again; a unit or a shot
// keeps its pace.

#include <vector>

#include "human/known_map.h"
#include "human/percept.h"

struct TSighting {
  int Frame;
  TVec3 Pos;
};

// Where a followed thing will be, and how far off that guess may be.
struct TGuess {
  TVec3 Pos;
  double Spread;
};

class TBallTrack {
public:
  // eyeSpread: how far off the player reckons a fresh sighting may be.
  TBallTrack(const TSeenThing& ball, int frame, double eyeSpread);

  // Joins a sighting; gravity is the fall per step per step the player reckons with.
  void Add(const TSeenThing& ball, int frame, double gravity, const TKnownMap& map);
  TGuess At(int frame, double gravity, const TKnownMap& map) const;
  // The fall per step per step its last flight showed, 0 while it showed too little.
  double FlightGravity() const;

  int Id = 0;
  int Kind = 0;
  float Size = 1; // its drawn scale: below 1 it is shrinking away
  int FirstFrame = 0, LastFrame = 0;
  TVec3 FirstSeen{};

private:
  TGuess Along(int frame) const; // x and z on the straight line
  double HeightAt(int frame, double gravity, const TKnownMap& map, double& spread) const;

  double eyeSpread_;
  std::vector<TSighting> line_;   // since its last turn
  std::vector<TSighting> flight_; // since its last bounce
  bool bounced_ = false;          // the flight began at a bounce seen
  double bounceFrame_ = 0;
  float bounceHeight_ = 0;
};

class TMovingTrack {
public:
  TMovingTrack(const TSeenThing& thing, int frame, double eyeSpread);

  void Add(const TSeenThing& thing, int frame);
  TGuess At(int frame) const;

  int Kind = 0;
  float Size = 0;
  int LastFrame = 0;

private:
  double eyeSpread_;
  std::vector<TSighting> seen_;
};

class TTracks {
public:
  // eyeError: the spread of a seen position along each axis, which the player reckons with.
  explicit TTracks(float eyeError);

  void See(const TPercept& p, const TKnownMap& map);

  const std::vector<TBallTrack>& Balls() const { return balls_; }
  const std::vector<TMovingTrack>& Units() const { return units_; }
  const std::vector<TMovingTrack>& Shots() const { return shots_; }
  // The fall of a ball per step per step, as the flights seen so far show it.
  double Gravity() const { return gravity_; }

private:
  std::vector<TBallTrack> balls_;
  std::vector<TMovingTrack> units_, shots_;
  double eyeSpread_;
  double gravity_ = 0.018;
  int lastId_ = 0;
};
