#include "game/saves.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "game/form.h"
#include "game/record_ranges.h"
#include "game/short_string.h"
#include "game/sound.h"
#include "game/world_assets.h"
#include "game/world_lists.h"
#include "platform/byte_file.h"
#include "platform/data_path.h"

namespace {

constexpr float kStandardGravityStep = 0.018f;

} // namespace

void ReportWriteError(Tvform& f, const std::string& path) {
  if (f.Services.ShowMessage) f.Services.ShowMessage("Cannot create file \"" + path + "\".");
}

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
  return w.GameState == TGameState::Game && OutOfRangeField(w).empty();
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

void LoadScores(Tvform& f) {
  std::string path = ResolveDataPath(f.ExeDir, kScoresFile);
  f.ScoresRead = 1;
  f.ScoresFileBroken = 0;
  std::vector<uint8_t> data;
  if (!FileExists(path) || !ReadWholeFile(path, data)) {
    // Something that is no readable file stands there: leave it for the player to see.
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) f.ScoresFileBroken = 1;
    return;
  }
  std::memcpy(&f.Scores, data.data(), std::min(data.size(), sizeof(TScores)));
}

int32_t InsertHighScore(TScores& scores, std::string_view name, int32_t score) {
  constexpr int kPlaces = 10;
  int place = 0;
  for (int i = 1; i <= kPlaces && place == 0; ++i)
    if (scores.Entries[i - 1].Score < score) place = i;
  if (place == 0) return 0;
  for (int k = kPlaces - 1; k >= place; --k) scores.Entries[k] = scores.Entries[k - 1];
  TScoreEntry& entry = scores.Entries[place - 1];
  ToShortString(entry.Name, name);
  entry.Score = score;
  return place;
}

bool SaveScores(const TScores& scores, const std::string& path) {
  if (path.empty()) return false;
  return WriteFileReplacing(path, &scores, sizeof(TScores));
}

bool FormClose(Tvform& f) {
  if (!f.ScoresRead || f.ScoresFileBroken) return true;
  std::string path = ResolveDataPath(f.ExeDir, kScoresFile);
  if (SaveScores(f.Scores, path)) return true;
  ReportWriteError(f, path);
  return false;
}
