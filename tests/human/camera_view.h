#pragma once
// What the game's picture takes in: the view volume of the chase camera, placed where the game
// step left the world's camera and shaped by the game view's lens on the 4:3 picture, and
// whether the board's ground stands between the camera and a point.

#include "game/world.h"

class TCameraView {
public:
  explicit TCameraView(const TWorld& w);

  // True when a ball of the given radius around p reaches into the picture.
  bool Shows(const TVec3& p, double radius = 0) const;
  // True when the ground of the board lies across the line from the camera to p.
  bool BoardHides(const TLevelBlock& level, const TVec3& p) const;
  // Shows and not hidden by the board.
  bool Sees(const TLevelBlock& level, const TVec3& p, double radius = 0) const;

private:
  double eye_[3];
  double side_[3], up_[3], ahead_[3]; // the camera's axes: right, up and into the picture
  double halfHigh_, halfWide_;        // tangents of the half angles of the picture
};

// The height of the board's ground at (x, z); 0 where the cell has no ground piece.
double GroundOf(const TLevelBlock& level, double x, double z);
