#pragma once
// The model file held in memory, read little-endian. Every read is bounded twice: by the
// current limit (the end of the chunk being decoded; E3DSError "invalid chunk" past it) and by
// the end of the file (the stream read error).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats3ds/basic_types.h"

struct TChunkNode;

class TStream3DS {
public:
  static constexpr uint64_t kNoLimit = UINT64_MAX;

  TStream3DS() = default;
  explicit TStream3DS(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  uint64_t Position() const { return pos_; }
  uint64_t Size() const { return bytes_.size(); }
  void Seek(uint64_t pos) { pos_ = pos; }
  void SeekForward(uint64_t n) { pos_ += n; }

  uint64_t Limit() const { return limit_; }
  void SetLimit(uint64_t limit) { limit_ = limit; }
  // Bytes between the position and the limit (the file's end counts only when it is nearer).
  uint64_t BytesLeft() const;
  // Throws unless n more bytes can be read.
  void Require(uint64_t n) const;

  uint8_t GetByte();
  int16_t GetSmallInt();
  uint16_t GetWord();
  int32_t GetLongInt();
  uint32_t GetLongWord();
  float GetFloat();
  void GetBlock(void* buffer, size_t n);
  // Bytes up to a zero byte; the first 255 are kept. The string also ends at the limit;
  // the end of the file inside it is the stream read error.
  std::string GetZString();
  void GetChunkHeader(TChunkNode& node);
  TVector3DS GetVector();
  TTrackHeader3DS GetTrackHeader();
  TKeyHeader3DS GetKeyHeader();

private:
  std::vector<uint8_t> bytes_;
  uint64_t pos_ = 0;
  uint64_t limit_ = kNoLimit;
};

// Sets the stream's limit for a scope and restores the previous one.
class TStreamLimit {
public:
  TStreamLimit(TStream3DS& stream, uint64_t limit) : stream_(stream), saved_(stream.Limit()) {
    stream.SetLimit(limit);
  }
  ~TStreamLimit() { stream_.SetLimit(saved_); }
  TStreamLimit(const TStreamLimit&) = delete;
  TStreamLimit& operator=(const TStreamLimit&) = delete;

private:
  TStream3DS& stream_;
  uint64_t saved_;
};
