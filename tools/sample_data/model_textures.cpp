/*
 * Paints and saves the pictures for the textures that a model's materials name. For each material,
 * SaveModelTextures derives a path, a colour and a seed, then takes the caller's picture or falls
 * back to Pattern, which picks a motif from the start of the texture's name. The set of paths
 * behind Done is shared by all calls in a run, so the first material to reach a path decides its
 * picture.
 */
#include "tools/sample_data/model_textures.h"

#include <cctype>
#include <cmath>
#include <set>

namespace {

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool Starts(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

// The stem must be in lower case, and the first matching prefix wins; a name that matches none
// gets grain with a darker line every 16 rows.
TImage Pattern(const std::string& stem, TRgba base, uint32_t seed) {
  constexpr int kSize = 64;
  TImage img(kSize, kSize, base);
  if (Starts(stem, "wood") || Starts(stem, "bark") || Starts(stem, "bridge")) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // The factor stays within 0.6 to 1.0; the noise only shifts the phase of the sine, which
        // makes the grain waver.
        float grain = 0.8f + 0.2f * std::sin(x * 0.6f + 3 * Noise(x / 8, y / 16, seed));
        if (Starts(stem, "bridge") && y % 16 == 0) grain = 0.45f;
        img.At(x, y) = Shade(base, grain);
      }
  } else if (Starts(stem, "eye")) {
    img = TImage(kSize, kSize, {250, 250, 250, 255});
    FillDisc(img, 32, 32, 16, base);
    FillDisc(img, 32, 32, 8, {10, 10, 20, 255});
    FillDisc(img, 27, 27, 4, {255, 255, 255, 255});
  } else if (Starts(stem, "ball") || Starts(stem, "band")) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        img.At(x, y) = (y / 8) % 2 ? base : Mix(base, {255, 255, 255, 255}, 0.45f);
  } else if (Starts(stem, "metal") || Starts(stem, "glass")) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        img.At(x, y) = Shade(base, 0.7f + 0.5f * y / kSize + 0.08f * Noise(x, y / 4, seed));
  } else if (Starts(stem, "thorn")) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        img.At(x, y) = ((x / 8 + y / 8) % 2) ? base : Mix(base, {40, 0, 0, 255}, 0.5f);
  } else if (Starts(stem, "side")) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        float layer = 0.85f + 0.15f * std::sin(y * 0.5f + 2 * Noise(x / 8, y / 8, seed));
        img.At(x, y) = Shade(base, layer);
      }
    AddGrain(img, 0.12f, seed);
  } else if (Starts(stem, "face")) {
    FillDisc(img, 22, 26, 6, {20, 20, 20, 255});
    FillDisc(img, 42, 26, 6, {20, 20, 20, 255});
    DrawLine(img, 20, 44, 44, 44, 4, {60, 20, 20, 255});
  } else {
    AddGrain(img, 0.18f, seed);
    for (int y = 0; y < kSize; y += 16)
      for (int x = 0; x < kSize; ++x) img.At(x, y) = Shade(img.At(x, y), 0.9f);
  }
  return img;
}

// Cuts at the first dot, or keeps the whole name if there is none: "Bark2.bmp" gives "bark2". The
// cast matters because tolower is undefined for negative values.
std::string Stem(const std::string& name) {
  std::string s = name.substr(0, name.find('.'));
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::set<std::string>& Done() {
  static std::set<std::string> done;
  return done;
}

} // namespace

std::function<TRgba(const TGenMaterial&)> Tinted(TRgba tint, float amount) {
  return [=](const TGenMaterial& m) { return Mix(m.Diffuse, tint, amount); };
}

void SaveModelTextures(TGdataOut& out, const TGenModel& model, const std::string& folder,
                       const std::function<TRgba(const TGenMaterial&)>& colourOf,
                       const TMaterialPicture& pictureOf) {
  for (const TGenMaterial& m : model.Materials) {
    // Skips the empty name of an untextured material, and names too short to have anything before
    // a three-letter ending.
    if (m.Texture.size() < 4) continue;
    std::string file = m.Texture.substr(0, m.Texture.size() - 3) + "kvt";
    std::string rel = "gdata/textures/" + folder + file;
    // The path includes the folder, so the same texture name in another folder is still painted.
    if (!Done().insert(rel).second) continue;
    TRgba base = colourOf ? colourOf(m) : m.Diffuse;
    base.A = 255;
    uint32_t seed = 2166136261u;
    // An FNV-1a hash of the path, so a file gets the same seed on every run and does not depend on
    // the order of writing.
    for (char c : rel) seed = (seed ^ uint8_t(c)) * 16777619u;
    TImage own = pictureOf ? pictureOf(m, seed) : TImage();
    SaveTexture(out, rel, own.Width > 0 ? own : Pattern(Stem(m.Texture), base, seed),
                TTexelKind::Rgb);
  }
}
