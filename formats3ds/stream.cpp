/*
 * Decodes numbers, strings and key records from the file bytes in memory. The number readers all
 * go through GetBlock, which checks the whole length before it moves the position, while
 * GetZString checks byte by byte. Vectors and headers are read field by field in file order, so a
 * failure midway leaves the position after the last complete field.
 */
#include "formats3ds/stream.h"

#include <algorithm>
#include <cstring>

#include "formats3ds/chunk_tree.h"
#include "formats3ds/errors.h"

// With limit 100, file size 80 and position 70 this gives 10; at position 90 it gives 0, where a
// plain subtraction would wrap.
uint64_t TStream3DS::BytesLeft() const {
  uint64_t end = std::min<uint64_t>(limit_, bytes_.size());
  return end > pos_ ? end - pos_ : 0;
}

// Compares n with what remains, since pos_ + n could overflow. The limit is tested first, so a
// read past both ends reports the invalid chunk.
void TStream3DS::Require(uint64_t n) const {
  if (limit_ < pos_ || n > limit_ - pos_) RaiseModelError(kErrInvalidChunk);
  if (bytes_.size() < pos_ || n > bytes_.size() - pos_) throw EReadError();
}

void TStream3DS::GetBlock(void* buffer, size_t n) {
  Require(n);
  if (n > 0) std::memcpy(buffer, bytes_.data() + pos_, n);
  pos_ += n;
}

uint8_t TStream3DS::GetByte() {
  uint8_t v;
  GetBlock(&v, 1);
  return v;
}

uint16_t TStream3DS::GetWord() {
  uint8_t b[2];
  GetBlock(b, 2);
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}

int16_t TStream3DS::GetSmallInt() {
  return static_cast<int16_t>(GetWord());
}

uint32_t TStream3DS::GetLongWord() {
  uint8_t b[4];
  GetBlock(b, 4);
  // Each byte is widened before the shift: a top byte of 0x80 or more shifted by 24 would not fit
  // a signed int.
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
         static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}

int32_t TStream3DS::GetLongInt() {
  return static_cast<int32_t>(GetLongWord());
}

float TStream3DS::GetFloat() {
  uint32_t bits = GetLongWord();
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

std::string TStream3DS::GetZString() {
  std::string text;
  while (pos_ < limit_) {
    if (pos_ >= bytes_.size()) throw EReadError();
    char c = static_cast<char>(bytes_[pos_++]);
    if (c == 0) break;
    // Characters past 255 are dropped but still consumed, so the next read starts after the
    // terminator.
    if (text.size() < 255) text.push_back(c);
  }
  return text;
}

void TStream3DS::GetChunkHeader(TChunkNode& node) {
  node.Id = GetWord();
  node.Size = GetLongWord();
}

TVector3DS TStream3DS::GetVector() {
  TVector3DS v;
  v.x = GetFloat();
  v.y = GetFloat();
  v.z = GetFloat();
  return v;
}

TTrackHeader3DS TStream3DS::GetTrackHeader() {
  TTrackHeader3DS h;
  h.TrackFlags = GetWord();
  h.ExtraA = GetLongInt();
  h.ExtraB = GetLongInt();
  h.KeyCount = GetLongInt();
  return h;
}

// The flag bits say which floats follow, in this fixed order. Flags 0x05 read Tension and Bias
// only, 14 bytes in all; the other fields keep their defaults.
TKeyHeader3DS TStream3DS::GetKeyHeader() {
  TKeyHeader3DS k;
  k.Frame = GetLongInt();
  k.SplineFlags = GetWord();
  if (k.SplineFlags & 0x01) k.Tension = GetFloat();
  if (k.SplineFlags & 0x02) k.Continuity = GetFloat();
  if (k.SplineFlags & 0x04) k.Bias = GetFloat();
  if (k.SplineFlags & 0x08) k.EaseTo = GetFloat();
  if (k.SplineFlags & 0x10) k.EaseFrom = GetFloat();
  return k;
}
