#pragma once
// Writes 3D Studio chunk files (".kvm" models): chunks nest, and each length is computed from
// the inside out unless a fixture overrides it to make a malformed file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Little-endian builder for a chunk's own data part.
class TChunkBytes {
public:
  TChunkBytes& U8(uint8_t v);
  TChunkBytes& U16(uint16_t v);
  TChunkBytes& I16(int16_t v) { return U16(static_cast<uint16_t>(v)); }
  TChunkBytes& U32(uint32_t v);
  TChunkBytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
  TChunkBytes& F32(float v);
  TChunkBytes& Vec(float x, float y, float z) { return F32(x).F32(y).F32(z); }
  // The bytes of the text and a zero byte.
  TChunkBytes& Str(std::string_view text);
  TChunkBytes& Raw(const std::vector<uint8_t>& bytes);

  std::vector<uint8_t> Bytes;
};

struct TChunkSpec {
  uint16_t Id = 0;
  std::vector<uint8_t> Data; // the own data part
  std::vector<TChunkSpec> Children;
  std::optional<uint32_t> Size; // written instead of the computed length
};

TChunkSpec Chunk(uint16_t id, TChunkBytes data = {}, std::vector<TChunkSpec> children = {});
TChunkSpec Chunk(uint16_t id, std::vector<TChunkSpec> children);
// The same chunk with its length field overridden.
TChunkSpec WithSize(TChunkSpec chunk, uint32_t size);

// The chunk's bytes: header, data part, children.
std::vector<uint8_t> WriteChunks(const TChunkSpec& root);
// Writes the chunk as a whole file; false when the file could not be written.
bool SaveChunkFile(const std::string& path, const TChunkSpec& root);

// Common chunks. A count argument, when given, is written instead of the real count.
struct TFaceSpec {
  uint16_t A = 0, B = 0, C = 0, Flags = 0;
};
TChunkSpec StringChunk(uint16_t id, std::string_view text);
TChunkSpec Color24Chunk(uint16_t container, uint8_t r, uint8_t g, uint8_t b);
TChunkSpec PercentChunk(uint16_t container, int16_t percent);
TChunkSpec MaterialChunk(std::string_view name, std::vector<TChunkSpec> children = {});
TChunkSpec NamedObjectChunk(std::string_view name, std::vector<TChunkSpec> children);
TChunkSpec PointArrayChunk(const std::vector<float>& xyz, std::optional<uint16_t> count = {});
TChunkSpec TexVertChunk(const std::vector<float>& uv, std::optional<uint16_t> count = {});
TChunkSpec FaceArrayChunk(const std::vector<TFaceSpec>& faces,
                          std::vector<TChunkSpec> children = {},
                          std::optional<uint16_t> count = {});
TChunkSpec MaterialGroupChunk(std::string_view material, const std::vector<uint16_t>& faces,
                              std::optional<uint16_t> count = {});
TChunkSpec SmoothGroupChunk(const std::vector<uint32_t>& masks);
// A keyframe node header: name, two flag words, parent node id (-1: none).
TChunkSpec NodeHeaderChunk(std::string_view name, int16_t parent, uint16_t flags1 = 0,
                           uint16_t flags2 = 0);
TChunkSpec NodeIdChunk(int16_t id);

// One key of a track: frame, spline flags with their floats, then the value's own bytes.
struct TTrackKeySpec {
  int32_t Frame = 0;
  uint16_t SplineFlags = 0;
  std::vector<float> SplineValues; // one per set flag bit 0x01..0x10
  TChunkBytes Value;
};
TChunkSpec TrackChunk(uint16_t id, const std::vector<TTrackKeySpec>& keys, uint16_t flags = 0,
                      std::optional<int32_t> keyCount = {});
// Key values for the common tracks.
TTrackKeySpec VectorKey(int32_t frame, float x, float y, float z);
TTrackKeySpec RotationKey(int32_t frame, float angle, float x, float y, float z);
