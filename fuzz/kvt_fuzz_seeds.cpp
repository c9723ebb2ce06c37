// kvt_fuzz_seeds DIR: writes one small texture file of each pixel type, with odd widths and
// transparent pixels, as the seed corpus of the texture decoder's fuzz target.

#include <cstdio>
#include <string>

#include "tools/writers/kvt_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  for (uint8_t type = 1; type <= 6; ++type) {
    TKvtPicture p{5, 3, type, {}};
    const int bytes = KvtPixelBytes(type);
    p.Pixels.resize(size_t{p.Width} * p.Height * bytes);
    for (size_t k = 0; k < size_t{p.Width} * p.Height; ++k)
      for (int c = 0; c < bytes; ++c)
        p.Pixels[k * bytes + c] = type >= 5 && k % 3 == 0 ? 0 : static_cast<uint8_t>(k * 29 + c);
    const std::string path = dir + "type" + std::to_string(type) + ".kvt";
    if (!WriteKvtFile(path, p)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
