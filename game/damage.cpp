/*
 * Handles harm to the hero, from losing segments through death to respawn or game over. Segments
 * act as the buffer: a hit with some left starts a tumble and a spell of invulnerability, and a
 * hit with none kills. Death clears Alive and starts the fade to black, while a respawn spends a
 * life, rebuilds the body at the respawn point and fades back in.
 */
#include "game/damage.h"

#include <algorithm>
#include <cmath>

#include "game/board.h"
#include "game/creature.h"
#include "game/effects.h"
#include "game/fade.h"
#include "game/form.h"
#include "game/hero.h"
#include "game/random.h"
#include "game/record_ranges.h"
#include "game/sound.h"

namespace {

constexpr int32_t kTimeLeftByDifficulty[3] = {6040, 4840, 3640};

double R() {
  return Random();
}

int32_t StartLength(int32_t hero) {
  // Hero numbers outside 1 to 7 start with no segments.
  return hero >= 1 && hero <= 7 ? HeroStartLength[hero] : 0;
}

// The burst of a dying creature.
void DeathBurst(Tvform& f, const TVec3& at) {
  for (int i = 0; i < 35; ++i) {
    TVec3 d{static_cast<float>(0.2 * R() - 0.1), static_cast<float>(0.075 * R() + 0.075),
            static_cast<float>(0.2 * R() - 0.1)};
    int32_t kind = Random(2) + 1;
    // Each particle starts slightly off the centre and flies on the same way, sideways up to 0.1 /
    // 12.5 = 0.008 a step.
    TVec3 pos{static_cast<float>(at.x + d.x / 4.0), static_cast<float>(at.y + d.y / 2.0),
              static_cast<float>(at.z + d.z / 4.0)};
    TVec3 vel{static_cast<float>(d.x / 12.5), static_cast<float>(d.y / 12.5),
              static_cast<float>(d.z / 12.5)};
    float size = static_cast<float>(0.3 + 0.1 * R());
    AddEffect(f.World->Effects, kind, pos, {0, 0, -0.007f}, vel, 57, 0, {1, 1, 1, 1}, size, 0);
  }
}

} // namespace

void HurtHero(Tvform& f) {
  TWorld& w = *f.World;
  TUnitBody& body = w.Bodies[f.PlayerUnit];
  // Tested before anything is set, so a hero without segments gets no invulnerability.
  if (body.SegmentCount <= 0) {
    KillHero(f, false);
    return;
  }
  body.Invulnerability = 60.0f;
  body.Tumble = 1;
  body.Shield = 0;
  w.Units[f.PlayerUnit].Vel.y = 0.2f;
}

void TakeSegments(Tvform& f, int n) {
  TUnitBody& body = f.World->Bodies[f.PlayerUnit];
  // The loss comes before HurtHero's test, so taking the last segments kills: 3 less 3 leaves 0.
  body.SegmentCount = SaturatingAdd(body.SegmentCount, -n);
  HurtHero(f);
  ComputeSegmentScales(f);
}

void KillHero(Tvform& f, bool quiet) {
  TWorld& w = *f.World;
  TUnit& hero = w.Units[f.PlayerUnit];
  if (!quiet) {
    // Alive must be read before it is cleared below; a repeated call then stays silent.
    if (hero.Alive) PlaySound(f, "Shpok");
    DeathBurst(f, hero.Pos);
  }
  hero.Alive = 0;
  // A fade already running with negative speed is left alone, so repeated calls don't restart it.
  if (w.FadeSpeed >= 0) StartFade(f, {0, 0, 0, 0}, -0.04f);
}

void StartGameOver(Tvform& f) {
  TWorld& w = *f.World;
  w.Units[f.PlayerUnit].Alive = 0;
  w.GameOver = 1;
  if (w.FadeSpeed >= 0) StartFade(f, {0, 0, 0, 0}, -0.006f);
}

void RespawnHero(Tvform& f) {
  TWorld& w = *f.World;
  const int32_t p = f.PlayerUnit;
  TUnit& hero = w.Units[p];
  TUnitBody& body = w.Bodies[p];

  body.Lives = SaturatingAdd(body.Lives, -1);
  // Lives counts the spares: going from 1 to 0 still respawns, from 0 to -1 ends the game.
  if (body.Lives < 0) {
    StartGameOver(f);
    return;
  }
  body.Respawned = 1;
  w.Charge[p] = 200;
  w.GameOver = 0;
  w.BossBeaten = 0;
  w.LevelFinished = 0;
  w.ExitReached = 0;
  body.Invulnerability = 3.0f;
  body.Tumble = 0;
  body.Shield = 0;
  body.SegmentCount = StartLength(w.Hero);
  ComputeSegmentScales(f);

  hero.Pos.x = static_cast<float>(w.RespawnX + 0.5);
  hero.Pos.z = static_cast<float>(w.RespawnZ + 0.5);
  // The ground lookup needs x and z already in place.
  hero.Pos.y = BoardHeightAt(w, hero.Pos);
  // The small velocity gives the heading a direction, diagonal but for the jitter.
  hero.Vel.x = 0.01f;
  hero.Vel.z = 0.01f;
  hero.Heading = HeadingFromVelocity(hero.Vel.x, hero.Vel.z);

  const double h = hero.Heading;
  const double spacing = 1.4 * hero.Radius;
  // Segment k lies k spacings straight behind the head: radius 0.5 puts them at 0.7, 1.4 and so
  // on.
  for (int k = 1; k <= std::min(body.SegmentCount, kMaxSegments); ++k) {
    TVec3& s = body.Segment(k).Pos;
    s.x = static_cast<float>(hero.Pos.x - std::cos(h) * spacing * k);
    s.y = hero.Pos.y;
    s.z = static_cast<float>(hero.Pos.z + std::sin(h) * spacing * k);
  }
  // Any other difficulty leaves the time as it was.
  if (w.Difficulty >= 0 && w.Difficulty <= 2) body.TimeLeft = kTimeLeftByDifficulty[w.Difficulty];
  StartFade(f, {0, 0, 0, 1}, 0.05f);
}
