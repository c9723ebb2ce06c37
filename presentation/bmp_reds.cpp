/*
 * Decodes the red channel of a BMP held in memory. The header is read first, then a palette
 * becomes a table of reds, and the output is filled only after the pixel rows are known to fit in
 * the file, so a failed decode leaves the picture as it was. U16 and U32 read little-endian values
 * without checking bounds; the size checks before them must cover each offset.
 */
#include "presentation/bmp_reds.h"

#include <cstddef>

namespace {

uint32_t U16(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (uint32_t(b[at + 1]) << 8);
}
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return U16(b, at) | (U16(b, at + 2) << 16);
}

constexpr size_t kFileHeader = 14;
constexpr int32_t kMaxSide = 1 << 15; // far beyond any height map; keeps sizes in range

} // namespace

bool DecodeBmpReds(const std::vector<uint8_t>& file, TBmpReds& picture) {
  if (file.size() < kFileHeader + 12 || file[0] != 'B' || file[1] != 'M') return false;
  const uint32_t dataOffset = U32(file, 10);
  const uint32_t infoSize = U32(file, kFileHeader);
  int32_t width = 0, height = 0;
  uint32_t bits = 0, compression = 0, colours = 0;
  size_t paletteEntry = 4;
  if (infoSize == 12) { // the old core header
    width = int32_t(U16(file, kFileHeader + 4));
    height = int32_t(int16_t(U16(file, kFileHeader + 6)));
    bits = U16(file, kFileHeader + 10);
    paletteEntry = 3;
  } else {
    if (infoSize < 40 || file.size() < kFileHeader + 40) return false;
    width = int32_t(U32(file, kFileHeader + 4));
    height = int32_t(U32(file, kFileHeader + 8));
    bits = U16(file, kFileHeader + 14);
    compression = U32(file, kFileHeader + 16);
    colours = U32(file, kFileHeader + 32);
  }
  // Uncompressed only (bit fields keep the usual byte order for 32-bit pixels).
  if (compression != 0 && !(compression == 3 && bits == 32)) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  const bool topDown = height < 0;
  // A height of -256 becomes 256 with topDown set; one below -32768 becomes 0 and is refused by
  // the next check.
  if (topDown) height = height < -kMaxSide ? 0 : -height; // no negation of the lowest int
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;

  std::vector<uint8_t> paletteReds;
  if (bits <= 8) {
    const size_t maxColours = size_t(1) << bits;
    // A colour count of 0 means the full table, 16 entries at 4 bits, and a larger count is cut to
    // that.
    const size_t count = colours == 0 || colours > maxColours ? maxColours : colours;
    const size_t at = kFileHeader + infoSize;
    // Sized for each index the bits can hold, so a pixel beyond a short palette reads 0 and stays
    // inside the table.
    paletteReds.assign(maxColours, 0);
    for (size_t i = 0; i < count; ++i) {
      const size_t entry = at + i * paletteEntry;
      if (entry + 3 > file.size()) return false;
      paletteReds[i] = file[entry + 2]; // B, G, R
    }
  }

  // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 gives 16
  // bytes.
  const size_t rowBytes = (size_t(width) * bits + 31) / 32 * 4;
  // The first test keeps the subtraction from wrapping below zero, and the division compares whole
  // rows without a product that could overflow.
  if (dataOffset > file.size() || (file.size() - dataOffset) / rowBytes < size_t(height))
    return false;
  picture.Width = width;
  picture.Height = height;
  picture.Reds.assign(size_t(width) * size_t(height), 0);
  for (int32_t row = 0; row < height; ++row) {
    // Rows are stored bottom first unless the height was negative: with 4 rows, output row 0 comes
    // from stored row 3.
    const int32_t stored = topDown ? row : height - 1 - row;
    const uint8_t* p = file.data() + dataOffset + size_t(stored) * rowBytes;
    uint8_t* out = picture.Reds.data() + size_t(row) * size_t(width);
    for (int32_t x = 0; x < width; ++x) {
      switch (bits) {
      case 32:
        out[x] = p[size_t(x) * 4 + 2];
        break;
      case 24:
        out[x] = p[size_t(x) * 3 + 2];
        break;
      case 8:
        out[x] = paletteReds[p[x]];
        break;
      case 4:
        // The left pixel of a pair is in the high four bits: x = 0 shifts by 4, x = 1 by 0.
        out[x] = paletteReds[(p[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F];
        break;
      default:
        // The leftmost pixel is the highest bit: x = 10 reads p[1] shifted right by 5.
        out[x] = paletteReds[(p[x / 8] >> (7 - x % 8)) & 1];
        break;
      }
    }
  }
  return true;
}
