// Effect sprites, shadows, the world pictures (reflection, seabed, sky) and the seabed heights.

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/sample_data/gdata.h"
#include "tools/sample_data/world_style.h"
#include "tools/writers/bmp_writer.h"

namespace {

// A shadow multiplies the frame: white leaves it, the dark middle darkens it.
TImage ShadowPicture(int w, int h, float darkness, float power) {
  TImage img(w, h, {255, 255, 255, 255});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixel centres are mapped to -1..1 on both axes, so a picture that isn't square gets an
      // ellipse reaching its edges.
      float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
      // The corners lie farther out than 1; the limit keeps them white and the base of the power
      // from going negative.
      float d = std::min(1.0f, std::hypot(dx, dy));
      // With darkness 0.6 and power 1, a point halfway out (d = 0.5) gets 255 - 76.5, stored as
      // 178.
      uint8_t v = uint8_t(255 - 255 * darkness * std::pow(1 - d, power));
      img.At(x, y) = {v, v, v, 255};
    }
  return img;
}

// Premultiplied soft spot: colour and alpha fall off together, for additive and blended use.
TImage Glow(int size, float power, TRgba tint) {
  TImage img = RadialSpot(size, tint, power);
  // Each colour is scaled by the pixel's own alpha: a tint of 200 at alpha 128 becomes 100.
  for (TRgba& p : img.Pixels)
    p = {uint8_t(tint.R * p.A / 255), uint8_t(tint.G * p.A / 255), uint8_t(tint.B * p.A / 255),
         p.A};
  return img;
}

} // namespace

void WriteEffectPictures(TGdataOut& out) {
  const std::string fx = "gdata/textures/effects/";
  SaveTexture(out, fx + "glow.kvt", Glow(64, 2.0f, {255, 255, 255, 255}), TTexelKind::Rgba);
  SaveTexture(out, fx + "Halo.kvt", Glow(64, 1.3f, {255, 240, 200, 255}), TTexelKind::Rgba);
  TImage ring(64, 64, {0, 0, 0, 0});
  FillRing(ring, 32, 32, 22, 29, {255, 255, 255, 255});
  SaveTexture(out, fx + "Ring.kvt", ring, TTexelKind::MaskedRgba);
  TImage smoke = Glow(64, 1.0f, {200, 200, 200, 255});
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      TRgba& p = smoke.At(x, y);
      // Dividing the coordinates by 4 gives each 4 x 4 block one noise value, so the smoke is
      // patchy and not grainy. Only alpha changes here; the colour keeps the scaling Glow gave it.
      p.A = uint8_t(p.A * (0.5f + 0.5f * Noise(x / 4, y / 4, 5)));
    }
  SaveTexture(out, fx + "smok.kvt", smoke, TTexelKind::Rgba);
  for (int n = 1; n <= 3; ++n) {
    TImage flake(32, 32, {0, 0, 0, 0});
    for (int k = 0; k < 3 + n; ++k) {
      float a = k * 3.14159265f / (3 + n);
      DrawLine(flake, 16 - 13 * std::cos(a), 16 - 13 * std::sin(a), 16 + 13 * std::cos(a),
               16 + 13 * std::sin(a), 2.5f, {255, 255, 255, 255});
    }
    FillDisc(flake, 16, 16, 3 + n, {255, 255, 255, 255});
    TTexelKind kind = n == 3 ? TTexelKind::MaskedLuminance : TTexelKind::LuminanceAlpha;
    SaveTexture(out, fx + "snow" + std::to_string(n) + ".kvt", flake, kind);
  }

  for (int n = 1; n <= 5; ++n) {
    const std::string folder = "gdata/textures/Vorli/" + std::to_string(n) + "/";
    // The shadows deepen with n: the darkness here goes from 0.58 to 0.9, and for the smaller
    // picture below from 0.48 to 0.8.
    SaveTexture(out, folder + "Shadow.kvt", ShadowPicture(64, 64, 0.5f + 0.08f * n, 1.0f),
                TTexelKind::Luminance);
    SaveTexture(out, folder + "Ballsa.kvt", ShadowPicture(32, 32, 0.4f + 0.08f * n, 1.5f),
                TTexelKind::Luminance);
  }
  SaveTexture(out, "gdata/textures/Units/Phosha.kvt", ShadowPicture(64, 32, 0.6f, 1.0f),
              TTexelKind::Luminance);
}

void WriteWorldPictures(TGdataOut& out) {
  for (int n = 1; n <= 7; ++n) {
    const TWorldStyle& s = WorldStyle(n);
    const std::string folder = "gdata/textures/worlds/world" + std::to_string(n) + "/";
    TImage sky(256, 128);
    VerticalGradient(sky, s.SkyTop, s.SkyBottom);
    SaveTexture(out, folder + "Sky.kvt", sky, TTexelKind::Rgb);
    TImage reflection(128, 128);
    VerticalGradient(reflection, Mix(s.SkyTop, {255, 255, 255}, 0.3f), s.Water);
    // The seeds 41 to 47 here and 61 to 67 for the seabed never meet, so no two of these pictures
    // share a grain seed.
    AddGrain(reflection, 0.1f, 40 + n);
    SaveTexture(out, folder + "otrbmp.kvt", reflection, TTexelKind::Rgb);
    TImage bottom(128, 128, s.Seabed);
    AddGrain(bottom, 0.25f, 60 + n);
    SaveTexture(out, folder + "bottom.kvt", bottom, TTexelKind::Rgb);
  }
}

void WriteSeabedHeights(TGdataOut& out) {
  TBmpPicture bmp;
  bmp.Width = 128;
  bmp.Height = 128;
  bmp.Pixels.resize(128 * 128 * 3);
  for (int z = 0; z < 128; ++z)
    for (int x = 0; x < 128; ++x) {
      // Smooth waves around the middle height, plus noise that is constant over 8 x 8 blocks. The
      // clamp below keeps the sum within what a byte can hold.
      float v = 0.5f + 0.25f * std::sin(x * 0.19f) * std::cos(z * 0.13f) +
                0.2f * (Noise(x / 8, z / 8, 3) - 0.5f);
      uint8_t r = uint8_t(std::clamp(v, 0.0f, 1.0f) * 255);
      // Rows are packed without padding: x = 2, z = 1 starts at byte 390.
      size_t i = (size_t(z) * 128 + x) * 3; // row z from the top, column x
      bmp.Pixels[i] = r;
      // The other two bytes follow from the first: 200 is stored with 100 and 55.
      bmp.Pixels[i + 1] = uint8_t(r / 2);
      bmp.Pixels[i + 2] = uint8_t(255 - r);
    }
  const std::string rel = "gdata/height.kvt";
  // The content is a BMP despite the file's extension, so it goes through the BMP writer and not
  // SaveTexture.
  NoteWritten(out, rel, WriteBmpFile(OutputPath(out, rel), bmp));
}
