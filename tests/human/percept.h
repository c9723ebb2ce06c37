#pragma once
// One frame as a player takes it in: the ground cells in the picture, the creature and the things
// around it where they show, and what the screen's corners and colours tell. Every position
// carries the eye's small error; nothing here is a speed, a timer or a count the screen does not
// show.

#include <cstdint>
#include <vector>

#include "engine/values.h"
#include "game/world.h"

// A cell of the board in the picture: its ground's height, shape and decoration.
struct TSeenCell {
  int X, Z;
  int32_t Height, Piece, Decor;
};

// A ball, a unit, a shot or a bonus, by the look of it: Kind is the ball's colour, the unit's or
// the bonus's kind, the shot's effect kind; Size the ball's drawn scale or the unit's radius.
struct TSeenThing {
  int32_t Kind;
  TVec3 Pos;
  float Size;
};

struct TPercept {
  int Frame = 0;     // the player's own count of frames
  bool Dark = false; // the picture is faded out (a death, a level left)
  TColor4 Light{};   // the colour the world is lit with

  bool CreatureSeen = false;
  TVec3 Creature{}; // the head
  int32_t Tail = 0; // segments behind the head, while it shows

  std::vector<TSeenCell> Cells;
  std::vector<TSeenThing> Balls, Units, Shots, Bonuses;

  bool ScalesSeen = false;
  TVec3 Scales{}; // where the scales stand
  bool TeleportSeen = false;
  TVec3 Teleport{};
  float DoorSunk = 0; // how far the teleport's door is drawn sunk, in units
};
