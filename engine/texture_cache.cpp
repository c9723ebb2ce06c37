/*
 * Finds or loads the GL texture for a material's texture name. The name is cleaned, joined to the
 * folder as a key and compared with the used slots; only on a miss is the file name worked out and
 * the loader called. A slot is filled only after a successful load, so a failed one is tried again
 * for the next material that names it.
 */
#include "engine/texture_cache.h"

#include <algorithm>

#include "engine/texture_files.h"
#include "platform/byte_file.h"
#include "platform/data_path.h"

TTextureCache TextureCache;

void ResetTextureCache(TTextureCache& cache) {
  for (TTextureCacheSlot& slot : cache.Slots) slot = {};
}

std::string SanitizeFileName(std::string_view name) {
  std::string clean(name);
  for (char& ch : clean) {
    // Through unsigned char, since a plain char may be signed and would make these bytes negative.
    const int b = static_cast<unsigned char>(ch);
    if (b < 128) continue;
    // Subtracting 127 here would give 91..96, the punctuation between "Z" and "a"; 219 would even
    // become a backslash.
    if (b >= 218 && b <= 223)
      ch = 'Z';
    else
      ch = static_cast<char>(std::clamp(b - 127, 65, 122));
  }
  return clean;
}

bool SameNameIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

namespace {

// Model files name textures with backslashes.
std::string ForwardSlashes(std::string_view name) {
  std::string s(name);
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

} // namespace

std::string MaterialTextureFile(const std::string& texturePath, std::string_view textureName) {
  const std::string name = ForwardSlashes(textureName);
  // Tested after the slashes are turned, so folders written with backslashes are judged as folders
  // too.
  if (name.size() < 3 || !IsSafeRelativeName(name)) return {};
  const std::string kvtName = name.substr(0, name.size() - 3) + "kvt";
  // Plain joining: texturePath has to bring its own closing slash. "wood.bmp" under "maps/"
  // becomes "maps/wood.kvt".
  const std::string full = ForwardSlashes(texturePath) + kvtName;
  if (!full.empty() && full[0] == '/') return ResolveDataPath("/", full.substr(1));
  return ResolveDataPath("", full);
}

void LoadMaterialTexture(TTextureCache& cache, const std::string& texturePath,
                         std::string& textureName, uint32_t& textureId,
                         const TTextureFileLoader& load) {
  if (textureName.empty()) return;
  textureName = SanitizeFileName(textureName);
  const std::string key = texturePath + ForwardSlashes(textureName);

  // Every matching slot sets the id: the last one wins.
  bool matched = false;
  for (const TTextureCacheSlot& slot : cache.Slots) {
    if (slot.Used && SameNameIgnoreCase(slot.Name, key)) {
      textureId = slot.Id;
      matched = true;
    }
  }
  if (matched) return;

  auto free = std::find_if(cache.Slots.begin(), cache.Slots.end(),
                           [](const TTextureCacheSlot& s) { return !s.Used; });
  // With no free slot the file is not loaded at all and textureId keeps its value.
  if (free == cache.Slots.end()) return;
  const std::string file = MaterialTextureFile(texturePath, textureName);
  if (file.empty() || !FileExists(file)) return;
  if (!load(file, textureId)) return;
  *free = {true, key, textureId};
}

void LoadMaterialTexture(const std::string& texturePath, std::string& textureName,
                         uint32_t& textureId) {
  LoadMaterialTexture(TextureCache, texturePath, textureName, textureId,
                      [](const std::string& file, uint32_t& id) {
                        // The filter is read at load time, so changing it later does not affect
                        // textures already cached.
                        return LoadTexture(file, id, TextureMinFilter);
                      });
}
