#pragma once
// How the player expects its creature to move and lick: its own simple model, learnt by
// playing. The arrows push it up to its top speed, with no arrow held it slides on and slows by
// the ground's grip; walls it has seen stop it; the head faces the way it moves; Ctrl sends the
// tongue out and back.

#include "engine/values.h"
#include "human/known_map.h"

struct TKeys {
  int Dx = 0, Dz = 0; // -1, 0, 1 along x and z (Left/Right, Up/Down)
  bool Tongue = false;

  bool operator==(const TKeys&) const = default;
};

struct TSelf {
  TVec3 Pos{};
  double Vx = 0, Vz = 0;
  double Heading = 0;  // the head faces (cos h, -sin h)
  int TongueState = 0; // 0 in, 1 going out, 2 coming back
  double TongueLength = 0;
};

class TSelfModel {
public:
  static constexpr double kAccel = 0.01, kTopSpeed = 0.19; // per step
  static constexpr double kHeadRadius = 0.21;

  double Grip = 0.95; // the share of its speed the creature keeps each step it is not steered
  int TongueMax = 17; // the tongue's length in its own units, longer after a growth bonus

  // One step of the creature under the keys, against the walls of the map.
  void Step(TSelf& s, const TKeys& keys, const TKnownMap& map) const;
  // The k-th of the tongue's three probing points (k = 1, 2, 3), from the tip inward.
  TVec3 TonguePoint(const TSelf& s, int k) const;
  // How far the tongue reaches at its longest.
  double Reach() const;
};
