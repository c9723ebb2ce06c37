#include "tools/sample_data/path_pictures.h"

namespace {

constexpr int kSize = 64;
constexpr int kFlag = 32; // two flagstones across a cell
constexpr int kJoint = 3;

} // namespace

TImage PavingTop(const TWorldStyle& s, uint32_t seed) {
  TImage img(kSize, kSize, s.Paving);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool joint = x % kFlag < kJoint || y % kFlag < kJoint;
      const float stone = 0.9f + 0.2f * Noise(x / kFlag, y / kFlag, seed);
      img.At(x, y) = joint ? s.Joint : Shade(s.Paving, stone);
    }
  AddGrain(img, 0.08f, seed + 1);
  return img;
}

TImage PavingSide(const TWorldStyle& s, uint32_t seed) {
  TImage img(kSize, kSize, Shade(s.Paving, 0.75f));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (y % 16 < 2 || (x + 16 * (y / 16)) % kFlag < 2) img.At(x, y) = s.Joint;
  AddGrain(img, 0.1f, seed);
  return img;
}

// Diagonal bands, so that the blocks run along a kerb whichever way it lies.
TImage KerbTop(const TWorldStyle& s, uint32_t seed) {
  TImage img(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) img.At(x, y) = ((x + y) / 16) % 2 ? s.KerbA : s.KerbB;
  AddGrain(img, 0.06f, seed);
  return img;
}

// A side reaches four units down and shows three quarters of a unit above the ground beside it:
// the kerb's blocks in the top band, the world's rock below.
TImage KerbSide(const TWorldStyle& s, uint32_t seed) {
  constexpr int kBand = kSize * 3 / 16;
  TImage img(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const TRgba block = (x / 16) % 2 ? s.KerbA : s.KerbB;
      const float rock = 0.8f + 0.15f * Noise(x / 8, y / 4, seed);
      img.At(x, y) = y < 2 ? Shade(block, 0.6f) : y < kBand ? block : Shade(s.Side, rock);
    }
  AddGrain(img, 0.06f, seed);
  return img;
}
