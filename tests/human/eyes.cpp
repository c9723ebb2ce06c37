#include "human/eyes.h"

#include <algorithm>
#include <cmath>

#include "engine/delphi_math.h"
#include "game/world_lists.h"
#include "human/camera_view.h"

namespace {

constexpr int kCellReach = 13; // the cells looked at around the creature
constexpr double kHeadSize = 0.21, kBallSize = 0.15, kSegmentSize = 0.18;
// How far the teleport's door is drawn sunk per step of its counter.
constexpr float kDoorSink = 0.03f;

bool IsEnemyShot(int32_t kind) {
  return kind == TEffectKind::CactusShot || kind == TEffectKind::BigCactusShot ||
         kind == TEffectKind::SnowmanShot || kind == TEffectKind::RobotLaser ||
         kind == TEffectKind::TurretLaser;
}

// The bonuses the game draws; the others are only the editor's.
bool BonusDrawn(int32_t kind) {
  return kind == 1 || kind == 2 || kind == 3 || kind == 5;
}

// Whether something is close enough to the creature to be drawn at all.
bool WithinDrawing(const TVec3& creature, const TVec3& p) {
  return static_cast<double>(Trunc(creature.y)) + 15 > Distance(creature, p);
}

TVec3 Above(const TVec3& p, double lift) {
  return {p.x, static_cast<float>(p.y + lift), p.z};
}

// The tail segments the picture shows: the newest is not drawn until the swallow's bulge
// reaches it, and the board's ground hides those behind it.
int32_t TailShown(const TWorld& w, const TCameraView& view) {
  const TUnitBody& body = w.Bodies[kPlayerUnit];
  const int32_t n = std::clamp(body.SegmentCount, 0, kMaxSegments);
  int32_t shown = 0;
  for (int32_t k = 1; k <= n; ++k) {
    if (k == body.SegmentCount && static_cast<float>(body.SegmentCount) > w.BulgePhase) continue;
    const TBodySegment& s = body.Segment(k);
    const double size = kSegmentSize * s.Scale;
    if (view.Sees(w.LevelBlock, Above(s.Pos, size), size)) ++shown;
  }
  return shown;
}

} // namespace

TVec3 TEyes::Blurred(const TVec3& p) {
  std::normal_distribution<float> error(0, error_);
  const float dx = error(noise_), dy = error(noise_), dz = error(noise_);
  return {p.x + dx, p.y + dy, p.z + dz};
}

TPercept TEyes::Look(const TWorld& w, int frame) {
  const TLevelBlock& level = w.LevelBlock;
  const TCameraView view(w);
  const TUnit& head = w.Units[kPlayerUnit];
  const TVec3 at = head.Pos;
  TPercept p;
  p.Frame = frame;
  p.Dark = w.FadeColor.a > 0.5f;
  p.Light = w.Params().DayColor;

  // The creature is drawn while it lives and is not inside the teleport.
  if (head.Alive == 1 && w.ExitReached == 0 && view.Sees(level, Above(at, kHeadSize), kHeadSize)) {
    p.CreatureSeen = true;
    p.Creature = Blurred(at);
    p.Tail = TailShown(w, view);
  }

  const int cx = Trunc(at.x), cz = Trunc(at.z);
  for (int x = std::max(0, cx - kCellReach); x <= std::min(kBoardSize - 1, cx + kCellReach); ++x)
    for (int z = std::max(0, cz - kCellReach); z <= std::min(kBoardSize - 1, cz + kCellReach);
         ++z) {
      const TBoardCell& c = level.Board[x][z];
      const TVec3 centre{x + 0.5f, static_cast<float>(GroundOf(level, x + 0.5, z + 0.5)), z + 0.5f};
      if (view.Sees(level, centre)) p.Cells.push_back({x, z, c.Height, c.Piece, c.Decor});
    }

  for (int b = 1; b <= std::min(w.BallCount, kMaxBalls); ++b) {
    const TBall& ball = w.Balls[b];
    if (view.Sees(level, ball.Pos, kBallSize * ball.Scale))
      p.Balls.push_back({ball.Kind, Blurred(ball.Pos), ball.Scale});
  }
  for (int u = 1; u <= std::min(w.UnitCount, kMaxUnits); ++u) {
    const TUnit& unit = w.Units[u];
    if (u == kPlayerUnit || unit.Alive != 1 || !WithinDrawing(at, unit.Pos)) continue;
    if (view.Sees(level, Above(unit.Pos, unit.Radius), unit.Radius))
      p.Units.push_back({unit.Kind, Blurred(unit.Pos), unit.Radius});
  }
  for (int e = 1; e <= std::min(w.Effects.Count, kMaxEffects); ++e) {
    const TEffect& shot = w.Effects.Items[e];
    if (IsEnemyShot(shot.Kind) && view.Sees(level, shot.Pos, shot.Size))
      p.Shots.push_back({shot.Kind, Blurred(shot.Pos), shot.Size});
  }
  for (int b = 1; b <= std::min(w.BonusCount, kMaxBonuses); ++b) {
    const TBonus& bonus = w.Bonuses[b];
    if (BonusDrawn(bonus.Kind) && view.Sees(level, bonus.Pos, bonus.Size))
      p.Bonuses.push_back({bonus.Kind, Blurred(bonus.Pos), bonus.Size});
  }

  const TLevelParams& params = w.Params();
  if (WithinDrawing(at, params.ScalesPos) && view.Sees(level, Above(params.ScalesPos, 0.3), 0.5)) {
    p.ScalesSeen = true;
    p.Scales = params.ScalesPos;
  }
  if (WithinDrawing(at, params.TeleportPos) &&
      view.Sees(level, Above(params.TeleportPos, 0.7), 0.5)) {
    p.TeleportSeen = true;
    p.Teleport = params.TeleportPos;
    p.DoorSunk = kDoorSink * w.TeleportCounter;
  }
  return p;
}
