/*
 * Puts a 44-byte RIFF header in front of 16-bit samples and optionally saves the result. Put
 * writes all numbers low byte first, and the size fields are worked out from the sample count
 * beforehand, so nothing is patched afterwards.
 */
#include "tools/writers/wav_writer.h"

#include <fstream>

namespace {

void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The array type accepts only four-letter literals; their closing zero isn't written.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

} // namespace

std::vector<uint8_t> WavFileBytes(const std::vector<int16_t>& samples, int32_t sampleRate,
                                  int16_t channels) {
  constexpr uint32_t kFormatSize = 16, kPcm = 1, kBits = 16;
  const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
  // Bytes for one sample of every channel: 2 for mono, 4 for stereo.
  const uint32_t blockAlign = static_cast<uint32_t>(channels) * kBits / 8;
  std::vector<uint8_t> out;
  out.reserve(44 + dataSize);
  PutTag(out, "RIFF");
  // Counts everything after the first 8 bytes, hence 44 - 8 = 36 plus the data.
  Put(out, 36 + dataSize, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put(out, kFormatSize, 4);
  Put(out, kPcm, 2);
  Put(out, static_cast<uint32_t>(channels), 2);
  Put(out, static_cast<uint32_t>(sampleRate), 4);
  // Bytes per second: 22050 Hz mono gives 44100.
  Put(out, static_cast<uint32_t>(sampleRate) * blockAlign, 4);
  Put(out, blockAlign, 2);
  Put(out, kBits, 2);
  PutTag(out, "data");
  Put(out, dataSize, 4);
  for (int16_t s : samples) Put(out, static_cast<uint16_t>(s), 2);
  return out;
}

bool WriteWavFile(const std::string& path, const std::vector<int16_t>& samples, int32_t sampleRate,
                  int16_t channels) {
  std::vector<uint8_t> bytes = WavFileBytes(samples, sampleRate, channels);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}
