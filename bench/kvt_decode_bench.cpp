/*
 * Measures two engine paths apart from the game: decoding 512 x 512 pictures encoded in memory,
 * and looking up a material in a full texture cache. The picture file and the cache are built
 * before the timed loops, so those loops cover only the DecodeKvt and LoadMaterialTexture work.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/kvt_reader.h"
#include "engine/texture_cache.h"
#include "tools/writers/kvt_writer.h"

namespace {

std::vector<uint8_t> PictureFile(uint8_t type, uint16_t size) {
  TKvtPicture p{size, size, type, {}};
  p.Pixels.resize(size_t{size} * size * KvtPixelBytes(type));
  // The cast keeps the low byte, so the values wrap: byte 9 is 279 - 256 = 23.
  for (size_t i = 0; i < p.Pixels.size(); ++i) p.Pixels[i] = static_cast<uint8_t>(i * 31);
  std::vector<uint8_t> file;
  EncodeKvt(p, file);
  return file;
}

// args: pixel type, half width
void BM_DecodeKvt512(benchmark::State& state) {
  const std::vector<uint8_t> file = PictureFile(static_cast<uint8_t>(state.range(0)), 512);
  // Lives outside the loop, so after the first decode its pixel vector is refilled without a new
  // allocation.
  TKvtImage image;
  for (auto _ : state) {
    DecodeKvt(file.data(), file.size(), state.range(1) != 0, image);
    benchmark::DoNotOptimize(image.Pixels.data());
  }
  // Throughput counts encoded bytes, header included, not decoded pixels.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
BENCHMARK(BM_DecodeKvt512)->Args({1, 0})->Args({1, 1})->Args({3, 0})->Args({5, 0});

// One material looked up in a cache whose 3001 slots are all taken by other keys.
void BM_TextureCacheScanFull(benchmark::State& state) {
  TTextureCache cache;
  for (size_t i = 0; i < cache.Slots.size(); ++i)
    cache.Slots[i] = {true, "gdata\\textures\\units\\texture" + std::to_string(i) + ".bmp",
                      uint32_t(i)};
  for (auto _ : state) {
    std::string name = "WOOD.BMP";
    uint32_t id = 0;
    LoadMaterialTexture(cache, "gdata\\textures\\units\\", name, id,
                        [](const std::string&, uint32_t&) { return false; });
    benchmark::DoNotOptimize(id);
  }
}
BENCHMARK(BM_TextureCacheScanFull);

} // namespace
