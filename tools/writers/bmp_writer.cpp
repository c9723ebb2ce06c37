/*
 * Turns a top-down RGB picture into the bytes of a 24-bit BMP and optionally saves them. EncodeBmp
 * validates the picture, writes the 54 header bytes and then the flipped, padded rows;
 * WriteBmpFile opens its file only after encoding has succeeded.
 */
#include "tools/writers/bmp_writer.h"

#include <fstream>

namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

} // namespace

bool EncodeBmp(const TBmpPicture& picture, std::vector<uint8_t>& file) {
  if (picture.Width <= 0 || picture.Height <= 0 || picture.Width > 65535 || picture.Height > 65535)
    return false;
  const size_t w = size_t(picture.Width), h = size_t(picture.Height);
  // Both checks come before file is touched, so a rejected picture leaves the caller's bytes as
  // they were.
  if (picture.Pixels.size() != w * h * 3) return false;
  // Rounds up to a multiple of four: 5 pixels take 15 bytes and a stride of 16.
  const size_t stride = (w * 3 + 3) & ~size_t(3);
  const uint32_t dataSize = uint32_t(stride * h);
  file.clear();
  file.reserve(54 + dataSize);
  // File header.
  file.push_back('B');
  file.push_back('M');
  Put32(file, 54 + dataSize);
  Put32(file, 0);
  Put32(file, 54);
  // Info header (BITMAPINFOHEADER).
  Put32(file, 40);
  Put32(file, uint32_t(picture.Width));
  // A positive height tells readers that the bottom row comes first, so it must agree with the row
  // loop below.
  Put32(file, uint32_t(picture.Height));
  Put16(file, 1);
  Put16(file, 24);
  Put32(file, 0);
  Put32(file, dataSize);
  Put32(file, 2835);
  Put32(file, 2835);
  Put32(file, 0);
  Put32(file, 0);
  for (size_t row = 0; row < h; ++row) {
    const uint8_t* src = &picture.Pixels[(h - 1 - row) * w * 3];
    for (size_t x = 0; x < w; ++x) {
      file.push_back(src[x * 3 + 2]);
      file.push_back(src[x * 3 + 1]);
      file.push_back(src[x * 3]);
    }
    for (size_t pad = w * 3; pad < stride; ++pad) file.push_back(0);
  }
  return true;
}

bool WriteBmpFile(const std::string& path, const TBmpPicture& picture) {
  std::vector<uint8_t> bytes;
  if (!EncodeBmp(picture, bytes)) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}
