#pragma once
// How quick, sure and exact a player is: the human pilot plays with one of these.

struct TPilotProfile {
  int Reaction;       // steps from a frame shown to the mind taking it in
  double SlipChance;  // the share of choices of arrows that come out a neighbouring direction
  float EyeError;     // the spread of a seen position along each axis, in units
  int TongueLateMost; // Ctrl goes down up to this many steps after the mind chose it
};

// A practised player: 200 ms late, a slip now and then, sharp eyes, a quick thumb.
constexpr TPilotProfile kPractisedPlayer{8, 0.1, 0.03f, 0};
// A newcomer: 800 ms late, every other choice slipping, eyes ten times less sure, Ctrl up to
// five steps late.
constexpr TPilotProfile kNewcomer{32, 0.5, 0.3f, 5};
