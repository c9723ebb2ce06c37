#pragma once
// RGBA pictures for the generated textures, stored top row first as they are painted.

#include <cstddef>
#include <cstdint>
#include <vector>

struct TRgba {
  uint8_t R = 0, G = 0, B = 0, A = 255;
};

struct TImage {
  int Width = 0;
  int Height = 0;
  std::vector<TRgba> Pixels; // row-major, row 0 at the top

  TImage() = default;
  TImage(int w, int h, TRgba fill = {});
  TRgba& At(int x, int y) { return Pixels[size_t(y) * Width + x]; }
  const TRgba& At(int x, int y) const { return Pixels[size_t(y) * Width + x]; }
};

TRgba Mix(TRgba a, TRgba b, float t);
TRgba Shade(TRgba c, float factor);

// A repeatable hash noise in [0, 1) for (x, y, seed).
float Noise(int x, int y, uint32_t seed);

// Paints with coverage-weighted blending; coordinates outside the picture are clipped.
void BlendPixel(TImage& img, int x, int y, TRgba c, float coverage);
void FillRect(TImage& img, int x0, int y0, int x1, int y1, TRgba c);
void FillDisc(TImage& img, float cx, float cy, float r, TRgba c);
void FillRing(TImage& img, float cx, float cy, float r0, float r1, TRgba c);
void DrawLine(TImage& img, float x0, float y0, float x1, float y1, float width, TRgba c);
void VerticalGradient(TImage& img, TRgba top, TRgba bottom);
// Multiplies every pixel by a noise pattern of the given strength (0..1).
void AddGrain(TImage& img, float strength, uint32_t seed);
// A soft round spot: alpha falls from 1 in the middle to 0 at the edge.
TImage RadialSpot(int size, TRgba colour, float power);
void Blit(TImage& dst, const TImage& src, int x, int y);
