/*
 * Paints RGBA pictures pixel by pixel in memory. The shapes, lines and blits work out how much of
 * each pixel they cover and hand it to BlendPixel, which clips and mixes, so callers may pass
 * coordinates outside the picture. The gradient, the grain and the soft spot write their pixels
 * directly instead. Later calls paint over earlier ones.
 */
#include "tools/sample_data/image.h"

#include <algorithm>
#include <cmath>

TImage::TImage(int w, int h, TRgba fill) : Width(w), Height(h), Pixels(size_t(w) * h, fill) {}

// Rounds before clamping, so a result outside 0..255 saturates instead of wrapping: 260 becomes
// 255 and -3 becomes 0.
static uint8_t ClampByte(float v) {
  return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

TRgba Mix(TRgba a, TRgba b, float t) {
  return {ClampByte(a.R + (b.R - a.R) * t), ClampByte(a.G + (b.G - a.G) * t),
          ClampByte(a.B + (b.B - a.B) * t), ClampByte(a.A + (b.A - a.A) * t)};
}

TRgba Shade(TRgba c, float factor) {
  return {ClampByte(c.R * factor), ClampByte(c.G * factor), ClampByte(c.B * factor), c.A};
}

float Noise(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // 24 bits fit a float exactly, so the largest result stays just below 1.
  return float(h & 0xFFFFFF) / float(0x1000000);
}

void BlendPixel(TImage& img, int x, int y, TRgba c, float coverage) {
  if (x < 0 || y < 0 || x >= img.Width || y >= img.Height || coverage <= 0) return;
  TRgba& p = img.At(x, y);
  float a = std::min(1.0f, coverage) * c.A / 255.0f;
  p.R = ClampByte(p.R + (c.R - p.R) * a);
  p.G = ClampByte(p.G + (c.G - p.G) * a);
  p.B = ClampByte(p.B + (c.B - p.B) * a);
  // Alpha only grows toward opaque: half coverage of an opaque colour takes 0 to 128.
  p.A = ClampByte(p.A + (255 - p.A) * a);
}

// x1 and y1 are exclusive: 2 to 5 paints 2, 3 and 4.
void FillRect(TImage& img, int x0, int y0, int x1, int y1, TRgba c) {
  for (int y = std::max(0, y0); y < std::min(img.Height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.Width, x1); ++x) BlendPixel(img, x, y, c, 1);
}

void FillRing(TImage& img, float cx, float cy, float r0, float r1, TRgba c) {
  int x0 = int(std::floor(cx - r1 - 1)), x1 = int(std::ceil(cx + r1 + 1));
  int y0 = int(std::floor(cy - r1 - 1)), y1 = int(std::ceil(cy + r1 + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Each rim fades over one pixel, with half coverage where the distance equals the radius.
      float cover = std::clamp(r1 - d + 0.5f, 0.0f, 1.0f) * std::clamp(d - r0 + 0.5f, 0.0f, 1.0f);
      BlendPixel(img, x, y, c, cover);
    }
}

void FillDisc(TImage& img, float cx, float cy, float r, TRgba c) {
  // An inner radius of -1 keeps the inner factor at 1 everywhere; 0 would leave a pixel at the
  // very centre half covered.
  FillRing(img, cx, cy, -1, r, c);
}

void DrawLine(TImage& img, float x0, float y0, float x1, float y1, float width, TRgba c) {
  float dx = x1 - x0, dy = y1 - y0;
  // The floor avoids dividing by zero when both ends coincide; the line then becomes a round dot.
  float len2 = std::max(1e-6f, dx * dx + dy * dy);
  int bx0 = int(std::floor(std::min(x0, x1) - width)),
      bx1 = int(std::ceil(std::max(x0, x1) + width));
  int by0 = int(std::floor(std::min(y0, y1) - width)),
      by1 = int(std::ceil(std::max(y0, y1) + width));
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x) {
      float px = x + 0.5f - x0, py = y + 0.5f - y0;
      // The nearest point along the segment, clamped to its ends, which rounds them off.
      float t = std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f);
      float d = std::hypot(px - t * dx, py - t * dy);
      BlendPixel(img, x, y, c, std::clamp(width / 2 - d + 0.5f, 0.0f, 1.0f));
    }
}

void VerticalGradient(TImage& img, TRgba top, TRgba bottom) {
  for (int y = 0; y < img.Height; ++y) {
    TRgba c = Mix(top, bottom, img.Height > 1 ? float(y) / (img.Height - 1) : 0);
    for (int x = 0; x < img.Width; ++x) img.At(x, y) = c;
  }
}

void AddGrain(TImage& img, float strength, uint32_t seed) {
  for (int y = 0; y < img.Height; ++y)
    for (int x = 0; x < img.Width; ++x) {
      TRgba& p = img.At(x, y);
      // A strength of 0.2 gives factors from 0.8 to just under 1.2.
      float f = 1.0f - strength + 2 * strength * Noise(x, y, seed);
      uint8_t a = p.A;
      p = Shade(p, f);
      p.A = a;
    }
}

TImage RadialSpot(int size, TRgba colour, float power) {
  TImage img(size, size, {colour.R, colour.G, colour.B, 0});
  float c = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
      float a = d >= 1 ? 0 : std::pow(1 - d, power);
      img.At(x, y).A = ClampByte(255 * a * colour.A / 255.0f);
    }
  return img;
}

void Blit(TImage& dst, const TImage& src, int x, int y) {
  for (int j = 0; j < src.Height; ++j)
    for (int i = 0; i < src.Width; ++i) {
      const TRgba& s = src.At(i, j);
      // The source alpha goes in as coverage with an opaque colour; passing it in both places
      // would apply it twice.
      BlendPixel(dst, x + i, y + j, {s.R, s.G, s.B, 255}, s.A / 255.0f);
    }
}
