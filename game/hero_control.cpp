/*
 * Turns held keys and joystick bits into the hero's velocity, jumps and abilities. ControlHero
 * steers first, lets the running timers act, counts them down, and only then looks at the charge,
 * so a timer that FireAbility sets keeps its full value until the next step. Friction comes last,
 * on the axes left unsteered.
 */
#include <algorithm>

#include "engine/delphi_math.h"
#include "game/form.h"
#include "game/hero.h"
#include "game/sound.h"
#include "game/virtual_keys.h"
#include "game/world_lists.h"

namespace {

bool KeyDown(const TInputState& in, int vk) {
  // The high bit marks a held key, as in Windows keyboard state.
  return (in.Keys[vk] & 0x80) != 0;
}

bool AnyDown(const TInputState& in, std::initializer_list<int> keys, uint32_t joystickBit) {
  if (in.Joystick & joystickBit) return true;
  return std::any_of(keys.begin(), keys.end(), [&](int vk) { return KeyDown(in, vk); });
}

struct TSteering {
  bool left, right, up, down;
};

TSteering NumpadAndArrows(const TInputState& in) {
  // Num7, Num9, Num1 and Num3 each appear in two directions, which makes them diagonals.
  return {AnyDown(in, {Vk::Left, Vk::Num4, Vk::Num7, Vk::Num1}, JoystickBit::Left),
          AnyDown(in, {Vk::Right, Vk::Num6, Vk::Num9, Vk::Num3}, JoystickBit::Right),
          AnyDown(in, {Vk::Up, Vk::Num7, Vk::Num8, Vk::Num9}, JoystickBit::Up),
          AnyDown(in, {Vk::Down, Vk::Num3, Vk::Num1, Vk::Num2}, JoystickBit::Down)};
}

TSteering ArrowsOnly(const TInputState& in) {
  return {AnyDown(in, {Vk::Left}, JoystickBit::Left), AnyDown(in, {Vk::Right}, JoystickBit::Right),
          AnyDown(in, {Vk::Up}, JoystickBit::Up), AnyDown(in, {Vk::Down}, JoystickBit::Down)};
}

// Applies the held directions with the given acceleration and cap; marks the steered axes.
void Steer(TVec3& v, const TSteering& s, double accel, double cap, bool& steeredX, bool& steeredZ) {
  // Opposite keys cancel out below the cap but still mark the axis as steered, so it gets no
  // friction. A speed already past the cap drops to it at once when steered the same way.
  if (s.left) v.x = static_cast<float>(std::max(v.x - accel, -cap));
  if (s.right) v.x = static_cast<float>(std::min(v.x + accel, cap));
  if (s.up) v.z = static_cast<float>(std::max(v.z - accel, -cap));
  if (s.down) v.z = static_cast<float>(std::min(v.z + accel, cap));
  steeredX = steeredX || s.left || s.right;
  steeredZ = steeredZ || s.up || s.down;
}

void CountDown(int32_t& timer) {
  timer = std::max(timer - 1, 0);
}

} // namespace

void UpdateHeroInput(Tvform& f) {
  if (f.Services.PollInput) f.Input = f.Services.PollInput();
  if (f.World->ExitReached == 0) ControlHero(f);
}

void ControlHero(Tvform& f) {
  TWorld& w = *f.World;
  const int P = kPlayerUnit;
  TUnit& hero = w.Units[P];
  TUnitBody& body = w.Bodies[P];
  const TInputState& in = f.Input;
  // Cleared before the Alive test, so a dead hero leaves no blur on.
  f.BlurActive = 0;
  if (!hero.Alive) return;

  bool steeredX = false, steeredZ = false;
  // A tumbling hero cannot steer, and its timers and charge stand still; friction still slows it.
  if (!body.Tumble) {
    Steer(hero.Vel, NumpadAndArrows(in), hero.Accel, hero.TopSpeed, steeredX, steeredZ);
    if (AnyDown(in, {Vk::Space}, JoystickBit::Button1) && hero.Vel.y == 0) {
      PlaySound(f, "Jump");
      hero.Vel.y = static_cast<float>(0.24 - 0.02 * w.Difficulty);
    }
    if (AnyDown(in, {Vk::Ctrl}, JoystickBit::Button2) && hero.ActState == 0) hero.ActState = 1;
    // Read before the countdown: 30 gives 15, 29 gives 14.
    if (w.AbilityTime[P] > 0) hero.Anim = static_cast<float>(Trunc(0.5 * w.AbilityTime[P]));
    if (body.HoverTime > 0) HoverStep(f);
    if (w.PowerTime[P] > 0) {
      f.BlurActive = 1;
      AddBoostSparkles(f);
      // The normal steering above has already cut the speed to TopSpeed for a held arrow. With
      // Accel 0.01 and TopSpeed 0.05, each step then goes from 0.05 to 0.75, well under the
      // boosted cap of 2.
      if (w.PowerTime[P] > 5)
        Steer(hero.Vel, ArrowsOnly(in), 70.0 * hero.Accel, 40.0 * hero.TopSpeed, steeredX,
              steeredZ);
    }
    if (body.HoverTime > 0) body.HoverTime -= 1;
    CountDown(w.PowerTime[P]);
    CountDown(w.AbilityTime[P]);
    CountDown(w.BallFreezeTime);
    if (w.Charge[P] < kFullCharge) {
      // Gains 3, 2 or 1 a step by difficulty, so it fills in 67, 100 or 200 steps. It may end at
      // 201, which still counts as full.
      w.Charge[P] += 3 - w.Difficulty;
    } else if (AnyDown(in, {Vk::Shift}, JoystickBit::Button3)) {
      PlaySound(f, "Special");
      w.Charge[P] = 0;
      FireAbility(f);
    }
  }

  const float friction = w.Params().Friction;
  if (!steeredX) hero.Vel.x *= friction;
  if (!steeredZ) hero.Vel.z *= friction;
}
