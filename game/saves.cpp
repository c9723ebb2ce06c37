#include "game/saves.h"

#include <cstring>
#include <memory>
#include <vector>

#include "game/form.h"
#include "game/record_ranges.h"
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
  // As the high scores: what is no file, or cannot be followed to one, is named once and kept.
  const TFileState standing = FileStateAt(path);
  if (standing == TFileState::NotAFile || standing == TFileState::Unreadable) {
    if (!f.QuickSaveOddNamed && f.Services.ShowMessage)
      f.Services.ShowMessage("The quick save \"" + path +
                             "\" cannot be opened; it is kept as it is and nothing is written "
                             "over it.");
    f.QuickSaveOddNamed = 1;
    return false;
  }
  if (WriteWorldRecord(*f.World, path)) return true;
  ReportWriteError(f, path);
  return false;
}

bool IsPlayableWorld(const TWorld& w) {
  return w.GameState == TGameState::Game && OutOfRangeField(w).empty();
}

bool ReadWorldRecord(TWorld& world, const std::string& path) {
  // One byte more than a record tells a longer file without reading it all.
  std::vector<uint8_t> data;
  if (ReadFileAt(path, data, sizeof(TWorld) + 1) != TFileState::File ||
      data.size() != sizeof(TWorld))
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
  // The save does not carry the per-step gravity, and only world 7's weather ever sets it back:
  // left as the running program has it, a save of another world loaded after a dark phase of
  // world 7 would play at the heavy gravity to its end. A level start resets it the same way.
  f.GravityStep = kStandardGravityStep;
  if (f.MusicOn == 1) PlayMusic(f, WorldTrackBase(world));
  return true;
}
