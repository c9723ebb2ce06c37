#include "engine/kvt_reader.h"

#include <algorithm>

namespace {

// Bytes per pixel in the file for the plain types 1..4.
constexpr int32_t kPlainBytes[5] = {0, 3, 1, 4, 2};

void DecodePlain(const uint8_t* pixels, int32_t bytes, size_t count, bool halfWidth,
                 TKvtImage& image) {
  uint8_t* out = image.Pixels.data();
  if (!halfWidth) {
    std::copy(pixels, pixels + count * bytes, out);
    return;
  }
  for (size_t k = 0; k < count; ++k) {
    const uint8_t* a = pixels + 2 * k * bytes;
    const uint8_t* b = a + bytes;
    for (int32_t c = 0; c < bytes; ++c)
      out[k * bytes + c] = static_cast<uint8_t>((a[c] + b[c]) >> 1);
  }
}

} // namespace

int32_t KvtComponents(uint8_t type) {
  static constexpr int32_t kComponents[7] = {0, 3, 1, 4, 2, 4, 2};
  return type <= 6 ? kComponents[type] : 0;
}

TKvtResult DecodeKvt(const uint8_t* data, size_t size, bool halfWidth, TKvtImage& image) {
  if (size < kKvtHeaderSize) return TKvtResult::TooShort;
  const size_t fileWidth = data[0] | (data[1] << 8);
  const size_t height = data[2] | (data[3] << 8);
  const uint8_t type = data[4];
  const int32_t components = KvtComponents(type);
  if (components == 0) return TKvtResult::BadType;

  const bool halve = halfWidth && type <= 4;
  const size_t width = halve ? fileWidth / 2 : fileWidth;
  if (width == 0 || height == 0) return TKvtResult::Empty;

  // A file without all the pixels its header promises is refused, not filled up: five bytes can
  // promise 65535 x 65535 pixels, and a picture sized from them would take gigabytes.
  const uint8_t* body = data + kKvtHeaderSize;
  const size_t bodySize = size - kKvtHeaderSize;
  const size_t filePixels = fileWidth * height; // at most 65535 * 65535: fits size_t
  const size_t count = width * height;

  if (type <= 4) {
    const int32_t bytes = kPlainBytes[type];
    if (bodySize / bytes < filePixels) return TKvtResult::TooShort;
    image.Pixels.assign(count * components, 0);
    DecodePlain(body, bytes, count, halve, image);
  } else {
    // An alpha plane, then colour bytes only for the pixels whose alpha is not 0.
    if (bodySize < filePixels) return TKvtResult::TooShort;
    const size_t colourBytes = type == 5 ? 3 : 1;
    size_t opaque = 0;
    for (size_t k = 0; k < filePixels; ++k) opaque += body[k] != 0;
    if ((bodySize - filePixels) / colourBytes < opaque) return TKvtResult::TooShort;
    image.Pixels.assign(count * components, 0);
    const uint8_t* colour = body + filePixels;
    uint8_t* out = image.Pixels.data();
    for (size_t k = 0; k < count; ++k, out += components) {
      const uint8_t alpha = body[k];
      if (alpha != 0) {
        for (size_t c = 0; c < colourBytes; ++c) out[c] = *colour++;
      }
      out[components - 1] = alpha;
    }
  }
  image.Width = static_cast<int32_t>(width);
  image.Height = static_cast<int32_t>(height);
  image.Components = components;
  return TKvtResult::Ok;
}
