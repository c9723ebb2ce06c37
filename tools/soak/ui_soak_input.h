#pragma once
// The whole-program soak's random input: key downs, presses and ups weighted toward the keys the
// screens, the game and the editor read, with held keys repeating; the pointer moved over the
// menu items, anywhere or onto the window's edges; mouse clicks; now and then a long pause.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/soak/soak_common.h"

struct Tvform;

struct TUiEvent {
  enum class TKind { KeyDown, KeyPress, KeyUp, MouseDown, MouseUp, Pointer };
  TKind Kind;
  int32_t A = 0; // the virtual key, the character, the button (0 left, 1 right, 2 middle) or x
  int32_t B = 0; // y of the pointer
};

// "down Left", "press 'a'", "pointer 400,545" ...
std::string DescribeUiEvent(const TUiEvent& e);

// The centres of the menu items of the screen shown (the in-game menu's during a game), in
// pixels of a width x height window; none on the other screens.
struct TPoint {
  int32_t X, Y;
};
std::vector<TPoint> ScreenItemCentres(const Tvform& f, int32_t width, int32_t height);

class TUiInputSource {
public:
  TUiInputSource(TSoakRandom& random, int32_t width, int32_t height);

  // The events of the next frame tick: nothing during a pause.
  std::vector<TUiEvent> NextTick(const Tvform& f);

private:
  struct THeld {
    int32_t Code;
    uint8_t Character; // 0: the key types nothing
    int32_t TicksLeft;
  };

  struct TKey {
    int32_t Code;
    uint8_t Character; // 0: the key types nothing
  };
  TKey RandomKey();
  void PressKey(const Tvform& f, std::vector<TUiEvent>& out);
  void MovePointer(const Tvform& f, std::vector<TUiEvent>& out);
  void ReleaseDue(std::vector<THeld>& held, TUiEvent::TKind up, std::vector<TUiEvent>& out);

  TSoakRandom& random_;
  int32_t width_, height_;
  std::vector<THeld> keys_, buttons_;
  int32_t pauseLeft_ = 0;
};
