/*
 * Encodes a texture as a 5-byte header of width, height and type, followed by raw pixels or, for
 * types 5 and 6, split alpha and colour. Also locates a character's cell in a font sheet.
 */
#include "tools/writers/kvt_writer.h"

#include "platform/byte_file.h"

int KvtPixelBytes(uint8_t type) {
  static constexpr int kBytes[7] = {0, 3, 1, 4, 2, 4, 2};
  return type <= 6 ? kBytes[type] : 0;
}

bool EncodeKvt(const TKvtPicture& p, std::vector<uint8_t>& file) {
  const int bytes = KvtPixelBytes(p.Type);
  // Widening Width first keeps the product out of int, which 65535 x 65535 would overflow.
  const size_t count = size_t{p.Width} * p.Height;
  if (bytes == 0 || p.Pixels.size() != count * bytes) return false;
  file = {static_cast<uint8_t>(p.Width), static_cast<uint8_t>(p.Width >> 8),
          static_cast<uint8_t>(p.Height), static_cast<uint8_t>(p.Height >> 8), p.Type};
  if (p.Type <= 4) {
    file.insert(file.end(), p.Pixels.begin(), p.Pixels.end());
    return true;
  }
  // Alpha plane first, then the colour bytes of the pixels that are not fully transparent.
  const int colourBytes = bytes - 1;
  for (size_t k = 0; k < count; ++k) file.push_back(p.Pixels[k * bytes + colourBytes]);
  // The alpha plane tells a reader which pixels have colour. Two type 5 pixels with alpha 0 and
  // 255 take 5 + 2 + 3 = 10 bytes.
  for (size_t k = 0; k < count; ++k) {
    const uint8_t* pixel = &p.Pixels[k * bytes];
    if (pixel[colourBytes] != 0) file.insert(file.end(), pixel, pixel + colourBytes);
  }
  return true;
}

bool WriteKvtFile(const std::string& path, const TKvtPicture& picture) {
  std::vector<uint8_t> file;
  return EncodeKvt(picture, file) && WriteFileReplacing(path, file.data(), file.size());
}

void FontSheetCellOrigin(uint8_t code, int cellWidth, int cellHeight, int& x, int& y) {
  // Code 65 lies in column 4, second cell from the top: x = 4 * cellWidth, y = 14 * cellHeight.
  x = code / 16 * cellWidth;
  y = (15 - code % 16) * cellHeight;
}
