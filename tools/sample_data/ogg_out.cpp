/*
 * Encodes mono 16-bit samples into an Ogg Vorbis file with libvorbis and libogg. WriteOggFile
 * writes the three header packets, then feeds the samples in blocks; after each block Drain moves
 * what the encoder has ready through packets into pages on disk. A final write of zero samples
 * marks the end, and the last part-filled page is flushed. TEncoder owns the library state and
 * frees it on every return.
 */
#include "tools/sample_data/ogg_out.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kSerial = 1; // a fixed stream serial keeps the output the same run after run
constexpr size_t kBlock = 4096;

struct TEncoder {
  vorbis_info Info;
  vorbis_comment Comment;
  vorbis_dsp_state Dsp;
  vorbis_block Block;
  ogg_stream_state Stream;
  // Set once Dsp, Block and Stream are initialised; until then the destructor clears just Info and
  // Comment, as when the encoder refuses the rate or quality.
  bool Ready = false;

  TEncoder() {
    vorbis_info_init(&Info);
    vorbis_comment_init(&Comment);
  }
  ~TEncoder() {
    if (Ready) {
      ogg_stream_clear(&Stream);
      vorbis_block_clear(&Block);
      vorbis_dsp_clear(&Dsp);
    }
    vorbis_comment_clear(&Comment);
    vorbis_info_clear(&Info);
  }
};

bool WritePage(std::FILE* file, const ogg_page& page) {
  return std::fwrite(page.header, 1, size_t(page.header_len), file) == size_t(page.header_len) &&
         std::fwrite(page.body, 1, size_t(page.body_len), file) == size_t(page.body_len);
}

// Hands the analysed blocks to the stream and writes every page that is full.
bool Drain(TEncoder& e, std::FILE* file) {
  ogg_packet packet;
  ogg_page page;
  while (vorbis_analysis_blockout(&e.Dsp, &e.Block) == 1) {
    vorbis_analysis(&e.Block, nullptr);
    vorbis_bitrate_addblock(&e.Block);
    while (vorbis_bitrate_flushpacket(&e.Dsp, &packet) == 1) {
      ogg_stream_packetin(&e.Stream, &packet);
      while (ogg_stream_pageout(&e.Stream, &page) != 0)
        if (!WritePage(file, page)) return false;
    }
  }
  return true;
}

} // namespace

bool WriteOggFile(const std::string& path, const std::vector<int16_t>& samples, int32_t sampleRate,
                  float quality) {
  TEncoder e;
  if (vorbis_encode_init_vbr(&e.Info, 1, sampleRate, quality) != 0) return false;
  vorbis_analysis_init(&e.Dsp, &e.Info);
  vorbis_block_init(&e.Dsp, &e.Block);
  ogg_stream_init(&e.Stream, kSerial);
  e.Ready = true;

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&e.Dsp, &e.Comment, &header, &comments, &codebooks);
  ogg_stream_packetin(&e.Stream, &header);
  ogg_stream_packetin(&e.Stream, &comments);
  ogg_stream_packetin(&e.Stream, &codebooks);
  ogg_page page;
  // Flush, unlike pageout, also gives out a part-filled page, so the audio starts on a fresh page
  // as Ogg Vorbis requires.
  while (ogg_stream_flush(&e.Stream, &page) != 0)
    if (!WritePage(file.get(), page)) return false;

  for (size_t at = 0; at < samples.size(); at += kBlock) {
    const size_t n = std::min(kBlock, samples.size() - at);
    float** buffer = vorbis_analysis_buffer(&e.Dsp, int(n));
    for (size_t i = 0; i < n; ++i) buffer[0][i] = samples[at + i] / 32768.0f;
    vorbis_analysis_wrote(&e.Dsp, int(n));
    if (!Drain(e, file.get())) return false;
  }
  vorbis_analysis_wrote(&e.Dsp, 0); // end of stream
  if (!Drain(e, file.get())) return false;
  while (ogg_stream_flush(&e.Stream, &page) != 0)
    if (!WritePage(file.get(), page)) return false;
  // Pushes out what stdio still holds, so that a late write error reaches the caller; the result
  // of the deleter's fclose is not seen.
  return std::fflush(file.get()) == 0;
}
