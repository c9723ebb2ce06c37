#pragma once
// Writes 24-bit uncompressed Windows bitmaps (BMP).

#include <cstdint>
#include <string>
#include <vector>

struct TBmpPicture {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint8_t> Pixels; // R, G, B per pixel, top row first
};

// The file's bytes: rows stored bottom-up as B, G, R, each padded to four bytes. False when the
// size is not positive or Pixels does not match it.
bool EncodeBmp(const TBmpPicture& picture, std::vector<uint8_t>& file);
bool WriteBmpFile(const std::string& path, const TBmpPicture& picture);
