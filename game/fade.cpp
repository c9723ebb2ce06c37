#include "game/fade.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/delphi_math.h"
#include "game/damage.h"
#include "game/form.h"
#include "game/levels.h"
#include "game/record_ranges.h"
#include "game/scores.h"
#include "game/sound.h"
#include "platform/data_path.h"

namespace {


float ScoreFactorOf(int32_t difficulty) {
  return ScoreFactor[std::clamp(difficulty, 0, 2)];
}

std::string_view PlayerNameOf(const TWorld& w) {
  return {reinterpret_cast<const char*>(w.PlayerName + 1), w.PlayerName[0]};
}

void PlayTrack(Tvform& f, const char* relative) {
  if (f.MusicOn) PlayMusic(f, f.ExeDir + relative);
}

void EndGame(Tvform& f) {
  TWorld& w = *f.World;
  w.GameState = TGameState::FrontEnd;
  PlayTrack(f, "gdata\\music\\Gameover.");
  f.FrontEndState = TFrontEndState::ScoreScreen;
  f.FrontEndValue = 0;
  w.Score = Trunc(static_cast<double>(w.Score) * ScoreFactorOf(w.Difficulty));
  f.ScorePlace = RecordHighScore(f, PlayerNameOf(w), w.Score);
}

void StartEnding(Tvform& f) {
  static const char* const kPictures[3] = {"gdata\\textures\\int\\end.kvt",
                                           "gdata\\textures\\int\\end2.kvt",
                                           "gdata\\textures\\int\\thend.kvt"};
  PlayTrack(f, "gdata\\music\\Ending.");
  f.FrontEndValue = 0;
  f.FrontEndState = TFrontEndState::Ending;
  f.World->GameState = TGameState::FrontEnd;
  if (f.Services.LoadEndingPicture)
    for (int32_t i = 0; i < 3; ++i)
      f.Services.LoadEndingPicture(i, ResolveDataPath(f.ExeDir, kPictures[i]));
  StartFade(f, {0, 0, 0, 1}, 0.0001f);
}

// The transitions of a completed fade-out during play, each on the state the previous left.
void FinishPlayFade(Tvform& f) {
  TWorld& w = *f.World;
  bool endingBegun = false;
  if (w.GameOver) EndGame(f);
  if (w.BossBeaten) {
    w.Score = SaturatingAdd(w.Score, 10000);
    f.CameraShake = 0;
  }
  if (w.LevelFinished) {
    w.Score = SaturatingAdd(w.Score, 1000);
    if (w.Level >= 1 && w.Level < kLastLevel) {
      // A next level that cannot start ends the game: the player is told why, and the score
      // counts as at a game over.
      if (!TryLoadLevel(f, w.Level + 1)) EndGame(f);
    } else if (w.Level == kLastLevel) {
      StartEnding(f);
      endingBegun = true;
    }
  }
  // Once the ending runs, a dead creature is neither respawned nor sent to game over: on the
  // last life the respawn would start a game-over fade that no ending screen ever finishes,
  // and the ending would stay black for good.
  if (endingBegun || w.Units[f.PlayerUnit].Alive)
    w.FadeSpeed = 0.02f;
  else
    RespawnHero(f);
}

} // namespace

void StartFade(Tvform& f, const TColor4& color, float speed) {
  TWorld& w = *f.World;
  w.FadeColor = color;
  w.FadeSpeed = speed;
  if (speed > 0) f.MenuSlide = 1.0f;
}

void StartFlash(Tvform& f, const TColor4& color, float speed) {
  if (f.World->FadeSpeed >= 0) StartFade(f, color, speed);
}

void UpdateFade(Tvform& f) {
  TWorld& w = *f.World;
  w.FadeColor.a = std::max(w.FadeColor.a - w.FadeSpeed, 0.0f);
  if (w.FadeColor.a > 0.1) {
    f.Paused = 0;
    f.InGameMenu = 0;
  }
  if (!(w.FadeColor.a > 1)) return;
  if (w.GameState == TGameState::Game) FinishPlayFade(f);
  if (w.GameState == TGameState::FrontEnd && f.FrontEndState == TFrontEndState::Ending2) {
    PlayTrack(f, "gdata\\music\\Menu.");
    StartFade(f, {0, 0, 0, 1}, 0.04f);
    f.FrontEndState = TFrontEndState::MainMenu;
  }
}
