/*
 * Checks that a world's numbers lie in the ranges the rules can produce and names the first that
 * does not. OutOfRangeField hands one TRangeCheck through the checks of the level, units, timers,
 * balls, bonuses and effects; it keeps only the first fault, so their order decides which field is
 * named, and an empty result means that all passed. Checking goes on after a fault, except that a
 * counted list is not walked when its count is bad, since the loop could then run past the array.
 * NonFiniteParam applies the settings check alone, for level files.
 */
#include "game/record_ranges.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "game/levels.h"
#include "game/world_lists.h"

namespace {

// The piece and decor limits match those in ReadLevelBlock, which resets other values to 0, so
// both places must change together.
constexpr int32_t kLastPiece = 26, kLastDecor = 9, kLastUnitKind = 16, kLastHero = 7;
// The largest values the rules give the bounded timers and counters.
constexpr int32_t kMostCharge = 202; // 199 plus 3 per step on easy
// The 40, 37 and 45 mirror caps applied in level_exit.cpp; raising a cap there without raising it
// here would make a legal world fail.
constexpr int32_t kMostPowerTime = 25, kMostAbilityTime = 30, kMostFreezeDelay = 88,
                  kMostBallFreezeTime = 124, kMostFinaleCountdown = 200, kMostTeleportCounter = 40,
                  kMostScalesNeedle = 37, kLastOrbitAge = 359, kMostTongueMax = 45,
                  kFlakePictures = 3;
// A dead creature goes on losing segments to every hit until its fade-out ends (a few thousand
// a step at the very most, for no more than the 167 steps of the slowest fade), and the scales
// weigh what is left, three per segment: three times the bound still fits an int32.
constexpr int32_t kLeastSegmentCount = -(1 << 26);

// Collects the first field found out of range.
class TRangeCheck {
public:
  const std::string& Fault() const { return fault_; }

  void Int(std::string_view field, int slot, int32_t v, int32_t lo, int32_t hi) {
    if (v < lo || v > hi) Fail(field, slot);
  }
  // Slot -1 is a filler: a name without '#' never shows its slot.
  void Int(std::string_view field, int32_t v, int32_t lo, int32_t hi) { Int(field, -1, v, lo, hi); }
  void Finite(std::string_view field, int slot, double v) {
    if (!std::isfinite(v)) Fail(field, slot);
  }
  void Finite(std::string_view field, double v) { Finite(field, -1, v); }
  void Within(std::string_view field, int slot, double v, double lo, double hi) {
    // Written as a negation so that NaN, for which both comparisons are false, fails too.
    if (!(v >= lo && v <= hi)) Fail(field, slot);
  }
  void Finite(std::string_view field, int slot, const TVec3& v) {
    for (float c : {v.x, v.y, v.z}) Finite(field, slot, c);
  }
  void Finite(std::string_view field, int slot, const TColor4& v) {
    for (float c : {v.r, v.g, v.b, v.a}) Finite(field, slot, c);
  }
  void Finite(std::string_view field, const TColor4& v) { Finite(field, -1, v); }
  void Finite(std::string_view field, const TVec4d& v) {
    for (double c : {v.x, v.y, v.z, v.w}) Finite(field, c);
  }

private:
  void Fail(std::string_view field, int slot) {
    // Later faults are dropped, so callers can go on checking without losing the first.
    if (!fault_.empty()) return;
    fault_ = field;
    // The slot goes where the name has '#': "Units#.Pos" with slot 3 reads "Units[3].Pos".
    const size_t mark = fault_.find('#');
    if (mark != std::string::npos) fault_.replace(mark, 1, "[" + std::to_string(slot) + "]");
  }

  std::string fault_;
};

// BoardFileFault gets these names through NonFiniteParam and cuts them after the first dot, so the
// part behind "Params." is what the player reads.
void CheckParams(TRangeCheck& c, const TLevelParams& p) {
  c.Finite("Params.DayColor", p.DayColor);
  c.Finite("Params.Friction", p.Friction);
  c.Finite("Params.Gravity", p.Gravity);
  c.Finite("Params.ScalesPos", -1, p.ScalesPos);
  c.Finite("Params.TeleportPos", -1, p.TeleportPos);
}

void CheckLevelBlock(TRangeCheck& c, const TLevelBlock& block) {
  const TLevelParams& p = block.Params;
  c.Int("Params.WorldNumber", p.WorldNumber, 1, kLastWorld);
  c.Int("Params.StartX", p.StartX, 0, kBoardSize - 1);
  c.Int("Params.StartZ", p.StartZ, 0, kBoardSize - 1);
  CheckParams(c, p);
  for (int x = 0; x < kBoardSize; ++x)
    for (int z = 0; z < kBoardSize; ++z) {
      const TBoardCell& cell = block.Board[x][z];
      // The slot is a flat cell index: x 2, z 5 is reported as 2 * kBoardSize + 5.
      c.Int("Board#.Piece", x * kBoardSize + z, cell.Piece, 0, kLastPiece);
      c.Int("Board#.Decor", x * kBoardSize + z, cell.Decor, 0, kLastDecor);
    }
}

void CheckUnits(TRangeCheck& c, const TWorld& w) {
  c.Int("UnitCount", w.UnitCount, 0, kMaxUnits);
  // The loop below uses UnitCount as its bound, so a bad one must stop here. An earlier fault
  // stops here too, which changes nothing, as only the first is kept.
  if (!c.Fault().empty()) return;
  for (int i = 1; i <= w.UnitCount; ++i) {
    const TUnit& u = w.Units[i];
    c.Int("Units#.Kind", i, u.Kind, 0, kLastUnitKind);
    c.Int("Units#.TongueMax", i, u.TongueMax, 0, kMostTongueMax);
    // These values share the bare record name, so a fault in slot 3 reads "Units[3]".
    for (float v : {u.Health, u.MaxHealth, u.Heading, u.Radius, u.Accel, u.TopSpeed, u.EatProgress,
                    u.Anim, u.PatrolStep, u.PatrolLength})
      c.Finite("Units#", i, v);
    c.Finite("Units#.Pos", i, u.Pos);
    c.Finite("Units#.Vel", i, u.Vel);
  }
  // Only the player's segments are checked, all kMaxSegments of them and not just those in use;
  // Invulnerability is checked below for each slot from 1, even past UnitCount.
  const TUnitBody& body = w.Bodies[kPlayerUnit];
  c.Int("Bodies#.SegmentCount", kPlayerUnit, body.SegmentCount, kLeastSegmentCount, kMaxSegments);
  for (int k = 1; k <= kMaxSegments; ++k) {
    const TBodySegment& s = body.Segment(k);
    c.Finite("Bodies#.Segments", kPlayerUnit, s.Pos);
    c.Finite("Bodies#.Segments", kPlayerUnit, s.VelY);
    c.Finite("Bodies#.Segments", kPlayerUnit, s.Scale);
  }
  for (int i = 1; i < kUnitSlots; ++i)
    c.Finite("Bodies#.Invulnerability", i, w.Bodies[i].Invulnerability);
}

void CheckTimers(TRangeCheck& c, const TWorld& w) {
  // Slot 0 is included here, unlike in the unit loops, which start at 1.
  for (int i = 0; i < kUnitSlots; ++i) {
    c.Int("Charge#", i, w.Charge[i], 0, kMostCharge);
    c.Int("PowerTime#", i, w.PowerTime[i], 0, kMostPowerTime);
    c.Int("AbilityTime#", i, w.AbilityTime[i], 0, kMostAbilityTime);
    c.Int("FreezeDelay#", i, w.FreezeDelay[i], 0, kMostFreezeDelay);
  }
  c.Int("BallFreezeTime", w.BallFreezeTime, 0, kMostBallFreezeTime);
  c.Int("FinaleCountdown", w.FinaleCountdown, 0, kMostFinaleCountdown);
  c.Int("TeleportCounter", w.TeleportCounter, 0, kMostTeleportCounter);
  c.Int("ScalesNeedle", w.ScalesNeedle, 0, kMostScalesNeedle);
}

void CheckBallsAndSharks(TRangeCheck& c, const TWorld& w) {
  c.Int("BallCount", w.BallCount, 0, kMaxBalls);
  if (!c.Fault().empty()) return;
  for (int i = 1; i <= w.BallCount; ++i) {
    const TBall& b = w.Balls[i];
    c.Int("Balls#.Kind", i, b.Kind, 1, kLastHero);
    c.Finite("Balls#.Pos", i, b.Pos);
    c.Finite("Balls#.Vel", i, b.Vel);
    for (float v : {b.Scale, b.Life, b.Ground}) c.Finite("Balls#", i, v);
  }
  // The limit is the BallCount already checked above: with 3 balls, 0 to 3 pass and 4 fails.
  c.Int("Units#.EatenBall", kPlayerUnit, w.Units[kPlayerUnit].EatenBall, 0, w.BallCount);
  for (int i = 1; i < kSharkSlots; ++i) {
    const TShark& s = w.Sharks[i];
    for (float v : {s.X, s.Heading, s.Z, s.VelX, s.Wobble, s.VelZ}) c.Finite("Sharks#", i, v);
  }
  for (int i = 0; i < kBallSpawnerCount; ++i) {
    c.Int("BallSpawners#.X", i, w.BallSpawners[i].X, 0, kBoardSize - 1);
    c.Int("BallSpawners#.Z", i, w.BallSpawners[i].Z, 0, kBoardSize - 1);
  }
}

void CheckBonuses(TRangeCheck& c, const TWorld& w) {
  c.Int("BonusCount", w.BonusCount, 0, kMaxBonuses);
  if (!c.Fault().empty()) return;
  for (int i = 1; i <= w.BonusCount; ++i) {
    const TBonus& b = w.Bonuses[i];
    c.Finite("Bonuses#.Color", i, b.Color);
    c.Finite("Bonuses#.Pos", i, b.Pos);
    // Finite is enough: CollectBonuses turns a frame above 31 into 0, while a NaN would never meet
    // that test.
    c.Finite("Bonuses#.Frame", i, b.Frame);
    c.Finite("Bonuses#.Size", i, b.Size);
  }
}

// Ages count up from 0: an orbit's wraps below 360, any other ends when it reaches the life (a
// life of 0 never ends by age).
void CheckEffects(TRangeCheck& c, const TEffectList& list, std::string_view name) {
  const std::string field(name);
  c.Int(field + ".Count", list.Count, 0, kMaxEffects);
  c.Finite(field + ".Gravity", list.Gravity);
  if (!c.Fault().empty()) return;
  // The names are built once, ahead of a loop that may cover kMaxEffects items.
  const std::string items = field + ".Items#";
  const std::string kind = items + ".Kind", life = items + ".Life", age = items + ".Age",
                    color = items + ".Color", pos = items + ".Pos", spin = items + ".Spin",
                    vel = items + ".Vel", extra = items + ".Extra";
  constexpr int32_t kNoEnd = std::numeric_limits<int32_t>::max();
  for (int i = 1; i <= list.Count; ++i) {
    const TEffect& e = list.Items[i];
    // A kind added after TurretLaser fails until this bound moves with it.
    c.Int(kind, i, e.Kind, TEffectKind::Nothing, TEffectKind::TurretLaser);
    c.Int(life, i, e.Life, 0, kNoEnd);
    // An orbit may reach 359 whatever its life; a glow with life 70 may reach 70, and one with
    // life 0 may hold any age from 0 up.
    const int32_t lastAge = e.Kind == TEffectKind::Orbit ? kLastOrbitAge
                            : e.Life > 0                 ? e.Life
                                                         : kNoEnd;
    c.Int(age, i, e.Age, 0, lastAge);
    c.Finite(color, i, e.Color);
    c.Finite(pos, i, e.Pos);
    c.Finite(spin, i, e.Spin);
    c.Finite(vel, i, e.Vel);
    for (float v : {e.GravityFactor, e.Size, e.Extra}) c.Finite(items, i, v);
    // A snow flake's extra picks one of the three flake pictures.
    if (e.Kind == TEffectKind::Snow) c.Within(extra, i, e.Extra, 1, kFlakePictures);
  }
}

} // namespace

// Runs the same settings check as OutOfRangeField and returns empty when all of them are finite;
// BoardFileFault relies on it to refuse a board file.
std::string NonFiniteParam(const TLevelParams& p) {
  TRangeCheck c;
  CheckParams(c, p);
  return c.Fault();
}

std::string OutOfRangeField(const TWorld& w) {
  TRangeCheck c;
  c.Int("Level", w.Level, 1, kLastLevel);
  c.Int("Difficulty", w.Difficulty, 0, 2);
  c.Int("Hero", w.Hero, 1, kLastHero);
  for (const TVec4d& v : {w.CameraPos, w.CameraTarget, w.CameraRot, w.CameraRotTarget})
    c.Finite("Camera", v);
  c.Finite("FadeColor", w.FadeColor);
  c.Finite("SkyColor", w.SkyColor);
  c.Finite("FadeSpeed", w.FadeSpeed);
  c.Finite("ExitTimer", w.ExitTimer);
  c.Finite("WaterDriftX", w.WaterDriftX);
  c.Finite("WaterDriftZ", w.WaterDriftZ);
  c.Finite("BulgePhase", w.BulgePhase);
  // TryLoadLevel sets 0 for a level with water and -200 without; values between them also pass.
  c.Int("Floor", w.Floor, -200, 0);
  CheckLevelBlock(c, w.LevelBlock);
  CheckUnits(c, w);
  CheckTimers(c, w);
  CheckBallsAndSharks(c, w);
  CheckBonuses(c, w);
  CheckEffects(c, w.Effects, "Effects");
  CheckEffects(c, w.Flares, "Flares");
  return c.Fault();
}
