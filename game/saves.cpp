#include "game/saves.h"

#include <cstring>
#include <memory>
#include <vector>

#include "game/form.h"
#include "game/sound.h"
#include "game/world_assets.h"
#include "game/world_lists.h"
#include "platform/byte_file.h"
#include "platform/data_path.h"

namespace {

constexpr float kStandardGravityStep = 0.018f;

bool InRange(int32_t v, int32_t lo, int32_t hi) {
  return v >= lo && v <= hi;
}

bool EffectKindsInRange(const TEffectList& list) {
  if (!InRange(list.Count, 0, kMaxEffects)) return false;
  for (int i = 1; i <= list.Count; ++i)
    if (!InRange(list.Items[i].Kind, TEffectKind::Nothing, TEffectKind::TurretLaser)) return false;
  return true;
}

// The board as the level loader leaves it: every piece and decor kind is one the game knows.
bool BoardKindsInRange(const TLevelBlock& block) {
  constexpr int32_t kLastPiece = 26, kLastDecor = 9;
  for (const auto& column : block.Board)
    for (const TBoardCell& c : column)
      if (!InRange(c.Piece, 0, kLastPiece) || !InRange(c.Decor, 0, kLastDecor)) return false;
  return true;
}

void ReportWriteError(Tvform& f, const std::string& path) {
  if (f.Services.ShowMessage) f.Services.ShowMessage("Cannot create file \"" + path + "\".");
}

} // namespace

bool WriteWorldRecord(const TWorld& world, const std::string& path) {
  if (path.empty()) return false;
  return WriteFileReplacing(path, &world, sizeof(TWorld));
}

bool SaveQuickSave(Tvform& f) {
  std::string path = ResolveDataPath(f.ExeDir, kQuickSaveFile);
  if (WriteWorldRecord(*f.World, path)) return true;
  ReportWriteError(f, path);
  return false;
}

bool IsPlayableWorld(const TWorld& w) {
  constexpr int32_t kLastUnitKind = 16, kLastLevel = 14, kLastWorld = 7, kLastHero = 7;
  if (w.GameState != TGameState::Game) return false;
  if (!InRange(w.Hero, 1, kLastHero) || !InRange(w.Difficulty, 0, 2) ||
      !InRange(w.Level, 1, kLastLevel) || !InRange(w.Params().WorldNumber, 1, kLastWorld))
    return false;
  if (!InRange(w.UnitCount, 0, kMaxUnits) || !InRange(w.BallCount, 0, kMaxBalls) ||
      !InRange(w.BonusCount, 0, kMaxBonuses))
    return false;
  for (int i = 1; i <= w.UnitCount; ++i)
    if (!InRange(w.Units[i].Kind, 0, kLastUnitKind)) return false;
  for (int i = 1; i <= w.BallCount; ++i)
    if (!InRange(w.Balls[i].Kind, 1, kLastHero)) return false;
  if (!InRange(w.Units[kPlayerUnit].EatenBall, 0, w.BallCount)) return false;
  if (!InRange(w.Bodies[kPlayerUnit].SegmentCount, 0, kMaxSegments)) return false;
  return BoardKindsInRange(w.LevelBlock) && EffectKindsInRange(w.Effects) &&
         EffectKindsInRange(w.Flares);
}

bool ReadWorldRecord(TWorld& world, const std::string& path) {
  std::vector<uint8_t> data;
  if (!FileExists(path) || !ReadWholeFile(path, data) || data.size() != sizeof(TWorld))
    return false;
  auto image = std::make_unique<TWorld>();
  std::memcpy(image.get(), data.data(), sizeof(TWorld));
  if (!IsPlayableWorld(*image)) return false;
  world = *image;
  return true;
}

bool LoadQuickSave(Tvform& f) {
  TWorld& w = *f.World;
  // The saved texture names belong to the run that saved them; this run's stay.
  int32_t effectTextures[kEffectTextureCount], flareTextures[kEffectTextureCount];
  std::memcpy(effectTextures, w.Effects.Textures, sizeof effectTextures);
  std::memcpy(flareTextures, w.Flares.Textures, sizeof flareTextures);
  if (!ReadWorldRecord(w, ResolveDataPath(f.ExeDir, kQuickSaveFile))) return false;
  int32_t world = w.Params().WorldNumber;
  if (f.LoadedWorld != world) LoadWorld(f, world);
  std::memcpy(w.Effects.Textures, effectTextures, sizeof effectTextures);
  std::memcpy(w.Flares.Textures, flareTextures, sizeof flareTextures);
  f.GravityStep = kStandardGravityStep;
  if (f.MusicOn == 1) PlayMusic(f, WorldTrackBase(world));
  return true;
}
