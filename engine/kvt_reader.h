#pragma once
// The ".kvt" texture file: a five-byte header (width, height as little-endian 16-bit, a pixel
// type 1..6) and raw 8-bit pixels. The first pixel is texture coordinate (0, 0).
// GL-free: decodes into the buffer that is handed to the mipmap builder.

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr size_t kKvtHeaderSize = 5;

enum class TKvtResult {
  Ok,
  TooShort, // shorter than its header or than the pixels the header promises
  BadType,  // a pixel type outside 1..6
  Empty,    // width or height 0 (also a width of 1 read at half width)
};

struct TKvtImage {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Components = 0; // 1 luminance, 2 luminance + alpha, 3 RGB, 4 RGBA
  std::vector<uint8_t> Pixels;
};

// Components of the decoded image for a pixel type, 0 for an unknown type.
int32_t KvtComponents(uint8_t type);

// Decodes a whole file. halfWidth halves types 1..4: output pixel k averages file pixels 2k and
// 2k + 1 of the file's pixel sequence, regardless of rows.
TKvtResult DecodeKvt(const uint8_t* data, size_t size, bool halfWidth, TKvtImage& image);
