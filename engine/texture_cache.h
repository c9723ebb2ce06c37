#pragma once
// The texture cache shared by all models: one GL texture per texture file, whichever materials
// name it. Keys are the model's texture folder followed by the material's texture name and
// compare without letter case. Slots fill from the lowest free one and are never freed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

constexpr int kTextureCacheSlots = 3001;

struct TTextureCacheSlot {
  bool Used = false;
  std::string Name; // the whole key
  uint32_t Id = 0;
};

struct TTextureCache {
  std::vector<TTextureCacheSlot> Slots = std::vector<TTextureCacheSlot>(kTextureCacheSlots);
};

// The engine's one cache; the scene's InitGL resets it.
extern TTextureCache TextureCache;

void ResetTextureCache(TTextureCache& cache);

// Bytes above 127 become letters: 128..192 "A", 193..217 "B".."Z", 218..223 "Z",
// 224..249 "a".."z", 250..255 "z".
std::string SanitizeFileName(std::string_view name);
// Equal lengths and equal characters once "a".."z" are folded to "A".."Z".
bool SameNameIgnoreCase(std::string_view a, std::string_view b);

// The ".kvt" file a material texture name stands for: the name without its last three
// characters plus "kvt", found without letter case under texturePath. Empty when the name is
// refused (absolute, "..", shorter than its extension).
std::string MaterialTextureFile(const std::string& texturePath, std::string_view textureName);

// Loads file into id; true when an image was made.
using TTextureFileLoader = std::function<bool(const std::string& file, uint32_t& id)>;

// One material: cleans textureName in place and sets textureId from the cache, loading the file
// into the first free slot when no slot holds its key. An empty name is skipped.
void LoadMaterialTexture(TTextureCache& cache, const std::string& texturePath,
                         std::string& textureName, uint32_t& textureId,
                         const TTextureFileLoader& load);
// The same on the engine's cache, loading with LoadTexture and TextureMinFilter.
void LoadMaterialTexture(const std::string& texturePath, std::string& textureName,
                         uint32_t& textureId);

// Every material of a list in order; each has TextureName (std::string) and TextureId (uint32_t).
template <class Materials>
void LoadMaterialTextures(const std::string& texturePath, Materials& materials) {
  for (auto& m : materials) LoadMaterialTexture(texturePath, m.TextureName, m.TextureId);
}
