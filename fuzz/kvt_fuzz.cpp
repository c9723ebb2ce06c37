// Decodes a buffer as a ".kvt" texture file at full and at half width and checks that a decoded
// image is exactly as large as its size and components say.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/kvt_reader.h"

namespace {

void Decode(const uint8_t* data, size_t size, bool halfWidth) {
  TKvtImage image;
  if (DecodeKvt(data, size, halfWidth, image) != TKvtResult::Ok) return;
  const size_t expected = size_t(image.Width) * size_t(image.Height) * size_t(image.Components);
  if (image.Width <= 0 || image.Height <= 0 || image.Components < 1 || image.Components > 4 ||
      image.Pixels.size() != expected)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Decode(data, size, false);
  Decode(data, size, true);
  return 0;
}
