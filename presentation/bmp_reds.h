#pragma once
// The seabed height map's decoder: the red channel of a bitmap picture. No GL.

#include <cstdint>
#include <vector>

// The red components of a BMP file's pixels, top row first; false when the file is not a BMP
// this reader knows (uncompressed 1, 4, 8, 24 or 32 bits per pixel) or is cut short.
struct TBmpReds {
  int32_t Width = 0, Height = 0;
  std::vector<uint8_t> Reds;
};
bool DecodeBmpReds(const std::vector<uint8_t>& file, TBmpReds& picture);
