// Decodes a buffer as the seabed height map (a BMP picture) and checks that a decoded picture
// has a size in range and exactly one red value per pixel.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "presentation/bmp_reds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> file(data, data + size);
  TBmpReds picture;
  if (!DecodeBmpReds(file, picture)) return 0;
  constexpr int32_t kMaxSide = 1 << 15;
  if (picture.Width < 1 || picture.Height < 1 || picture.Width > kMaxSide ||
      picture.Height > kMaxSide ||
      picture.Reds.size() != size_t(picture.Width) * size_t(picture.Height))
    std::abort();
  return 0;
}
