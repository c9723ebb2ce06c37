#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "game/board.h"
#include "game/damage.h"
#include "game/destroy.h"
#include "game/enemies.h"
#include "game/form.h"
#include "game/random.h"
#include "game/sound.h"
#include "game/unit_grid.h"
#include "game/world_lists.h"

namespace {

// Kinds whose fall is tested with the enemies' solidity; the others use the creature's.
bool FallsOnEnemySolidity(int32_t behaviour) {
  switch (behaviour) {
  case 2:
  case 3:
  case 6:
  case 7:
  case 8:
  case 9:
  case 10:
  case 11:
    return true;
  default:
    return false;
  }
}

int32_t ReversedPhase(int32_t phase) {
  switch (phase) {
  case 0:
    return 1;
  case 1:
    return 0;
  case 2:
    return 3;
  case 3:
    return 2;
  default:
    return phase;
  }
}

// The answers of one MoveEnemy's probes so far. Nothing but the unit moves while it runs, so a
// probe with the same bits has the same answer: an axis the unit does not move along asks
// what the other axis asked.
class TMoveProbes {
public:
  bool UnitNear(Tvform& f, int i) {
    if (!nearKnown_) {
      nearKnown_ = true;
      near_ = UnitNearOffset(f, i, f.World->Units[i].Vel);
    }
    return near_;
  }
  // Sets one float of the unit's Pos or Vel, which the move changes only through here; the
  // nearness asked so far holds while they keep their bits.
  template <float TVec3::*axis> void Set(TVec3& v, float value) {
    if (std::bit_cast<uint32_t>(v.*axis) != std::bit_cast<uint32_t>(value)) nearKnown_ = false;
    v.*axis = value;
  }
  bool BoxBlocked(const TWorld& w, const TVec3& probe, float half) {
    if (!boxKnown_ || !SameBits(boxProbe_, probe)) {
      boxKnown_ = true;
      boxProbe_ = probe;
      box_ = EnemyBoxBlocked(w, probe, half, cells_);
    }
    return box_;
  }
  // A probe no earlier one asked, over the cells the earlier ones read.
  bool FreshBoxBlocked(const TWorld& w, const TVec3& probe, float half) {
    return EnemyBoxBlocked(w, probe, half, cells_);
  }

private:
  static bool SameBits(const TVec3& a, const TVec3& b) {
    return std::memcmp(&a, &b, sizeof(TVec3)) == 0;
  }

  bool nearKnown_ = false, near_ = false;
  bool boxKnown_ = false, box_ = false;
  TVec3 boxProbe_{}; // the unit's radius is the same for all its probes
  TEnemyBoxMemo cells_;
};

// One horizontal axis of MoveEnemy: probe at the target, then one raised by |v|.
// Answers false when the axis is blocked.
template <float TVec3::*axis> bool MoveAxis(Tvform& f, TMoveProbes& probes, int i) {
  TWorld& w = *f.World;
  TUnit& u = w.Units[i];
  float v = u.Vel.*axis;
  bool nearUnit = probes.UnitNear(f, i);
  TVec3 probe = u.Pos;
  probe.*axis += v;
  if (!nearUnit && !probes.BoxBlocked(w, probe, u.Radius)) {
    probes.Set<axis>(u.Pos, u.Pos.*axis + v);
    return true;
  }
  probe.y += std::fabs(v);
  if (!nearUnit && !probes.BoxBlocked(w, probe, u.Radius)) {
    probes.Set<axis>(u.Pos, u.Pos.*axis + v / 2);
    probes.Set<&TVec3::y>(u.Pos, u.Pos.y + std::fabs(v) / 2);
    return true;
  }
  probes.Set<axis>(u.Vel, 0);
  return false;
}

// Whether p + 0 has p's bits: not for -0, which becomes +0, nor for a signalling NaN.
bool AddingZeroKeeps(float p) {
  return std::bit_cast<uint32_t>(p + 0.0f) == std::bit_cast<uint32_t>(p);
}

// An axis move at a speed of +0 only sets position floats to themselves plus 0 and the speed
// to +0, whatever its probes answer; where that keeps every bit, only a patrol needs to know
// whether the axes were blocked.
bool AxesChangeNothing(const TUnit& u) {
  const float vx = u.Vel.x, vz = u.Vel.z;
  return std::bit_cast<uint32_t>(vx) == 0 && std::bit_cast<uint32_t>(vz) == 0 &&
         AddingZeroKeeps(u.Pos.x) && AddingZeroKeeps(u.Pos.y) && AddingZeroKeeps(u.Pos.z);
}

void StepJaw(Tvform& f, int i) {
  TWorld& w = *f.World;
  TUnit& u = w.Units[i];
  if (u.ActState == 0) {
    u.Anim = std::min(u.Anim + 1, 10.0f);
    if (u.Anim == 10) u.ActState = 1;
  } else if (u.ActState == 1) {
    u.Anim = std::max(u.Anim - 1, 0.0f);
    if (u.Anim == 0) u.ActState = 0;
    if (u.Anim == 4 && Distance(u.Pos, w.Units[f.PlayerUnit].Pos) <= 6) PlaySound(f, "Clack");
  }
}

void StepSpin(TUnit& u) {
  u.Anim += 15.5f;
  if (u.Anim > 360) u.Anim -= 360;
}

// Phone, disk and kol walker: one patrol step with the kind's own animation.
void StepPatroller(Tvform& f, int i) {
  if (EnemyDied(f, i)) return;
  CountDownHurtFlash(f, i);
  AdvancePatrol(f, i);
  FaceMotion(f, i);
  ApplyGravity(f, i);
  TUnit& u = f.World->Units[i];
  switch (u.Behaviour) {
  case 3:
    StepSpin(u);
    break;
  case 6:
    AdvanceWalkPhase(f, i);
    break;
  default:
    StepJaw(f, i);
    break;
  }
  MoveEnemy(f, i, true);
  TouchHero(f, i);
}

} // namespace

void FaceMotion(Tvform& f, int i) {
  TUnit& u = f.World->Units[i];
  if (!(std::fabs(u.Vel.x) > 0.001 || std::fabs(u.Vel.z) > 0.001)) return;
  double vx = u.Vel.x + (5e-5 - 1e-4 * Random());
  double vz = u.Vel.z + (5e-5 - 1e-4 * Random());
  u.Heading = static_cast<float>(HeadingBetween(0, 0, -vz, -vx));
}

void MoveEnemy(Tvform& f, int i, bool patrol) {
  TWorld& w = *f.World;
  TMoveProbes probes;
  if (patrol || !AxesChangeNothing(w.Units[i])) {
    bool freeX = MoveAxis<&TVec3::x>(f, probes, i);
    bool freeZ = MoveAxis<&TVec3::z>(f, probes, i);
    // One turn however many axes are blocked: a second one would cancel it.
    if (patrol && !(freeX && freeZ)) w.Units[i].AiState = ReversedPhase(w.Units[i].AiState);
  }
  TUnit& u = w.Units[i];
  TVec3 probe{u.Pos.x, u.Pos.y + u.Vel.y, u.Pos.z};
  bool blocked = FallsOnEnemySolidity(u.Behaviour) ? probes.FreshBoxBlocked(w, probe, u.Radius)
                                                   : BoxBlockedShaped(w, probe, u.Radius);
  if (blocked)
    u.Vel.y = 0;
  else
    u.Pos.y = std::max(u.Pos.y + u.Vel.y, 0.0f);
}

bool TouchHero(Tvform& f, int i) {
  TWorld& w = *f.World;
  const TUnit& u = w.Units[i];
  const TUnit& player = w.Units[f.PlayerUnit];
  const TUnitBody& body = w.Bodies[f.PlayerUnit];
  if (!HeroNearOffset(f, i, {0, 0, u.Vel.z})) return false;
  if (player.Pos.y - u.Pos.y >= u.Radius) return false;
  if (body.Invulnerability != 0) return false;
  if (w.PowerTime[f.PlayerUnit] >= 1) {
    DestroyUnit(f, i);
    return true;
  }
  TakeSegments(f, 1);
  return false;
}

void AdvancePatrol(Tvform& f, int i) {
  TWorld& w = *f.World;
  TUnit& u = w.Units[i];
  const float a = u.Accel, t = u.TopSpeed, fr = w.Params().Friction;
  switch (u.AiState) {
  case 0:
    u.PatrolStep = std::min(u.PatrolStep + 1, u.PatrolLength);
    if (u.PatrolStep == u.PatrolLength) {
      u.AiState = 1;
      u.Vel.x = std::min(u.Vel.x + a, t);
    }
    break;
  case 1:
    u.PatrolStep = std::max(u.PatrolStep - 1, 0.0f);
    if (u.PatrolStep == 0) {
      u.AiState = 0;
      u.Vel.x = std::max(u.Vel.x - a, -t);
    }
    break;
  case 2:
    u.PatrolStep = std::min(u.PatrolStep + 1, u.PatrolLength);
    if (u.PatrolStep == u.PatrolLength) {
      u.AiState = 3;
      u.Vel.z = std::min(u.Vel.z + a, t);
    }
    break;
  case 3:
    u.PatrolStep = std::max(u.PatrolStep - 1, 0.0f);
    if (u.PatrolStep == 0) {
      u.AiState = 2;
      u.Vel.z = std::max(u.Vel.z - a, -t);
    }
    break;
  default:
    return;
  }
  switch (u.AiState) {
  case 0:
    u.Vel.z = std::min(u.Vel.z + a, t);
    u.Vel.x *= fr;
    break;
  case 1:
    u.Vel.z = std::max(u.Vel.z - a, -t);
    u.Vel.x *= fr;
    break;
  case 2:
    u.Vel.x = std::min(u.Vel.x + a, t);
    u.Vel.z *= fr;
    break;
  case 3:
    u.Vel.x = std::max(u.Vel.x - a, -t);
    u.Vel.z *= fr;
    break;
  }
}

void AdvanceWalkPhase(Tvform& f, int i) {
  TUnit& u = f.World->Units[i];
  const double vx = u.Vel.x, vz = u.Vel.z;
  u.Anim = static_cast<float>(u.Anim + 30 * std::sqrt(vx * vx + vz * vz));
  if (u.Anim >= 20) u.Anim = 0;
}

void StepEnemy(Tvform& f, int i) {
  switch (f.World->Units[i].Behaviour) {
  case 2:
  case 3:
  case 6:
  case 7:
    StepPatroller(f, i);
    break;
  case 4:
  case 5:
    StepKolBomb(f, i);
    break;
  case 8:
  case 9:
  case 10:
  case 11:
    StepShooter(f, i);
    break;
  case 12:
    StepRobot(f, i);
    break;
  case 13:
    StepTurret(f, i);
    break;
  case 14:
    StepBoss(f, i);
    break;
  default:
    break;
  }
}
