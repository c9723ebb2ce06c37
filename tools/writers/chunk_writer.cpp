/*
 * Builds a tree of chunks in memory and flattens it into little-endian bytes. TChunkBytes
 * assembles a chunk's own data, the helper functions wrap such data in a TChunkSpec with a fixed
 * id and layout, and AppendChunk walks the finished tree recursively. Lengths are settled only
 * during that walk, so a tree can be changed freely until WriteChunks or SaveChunkFile is called.
 * Counts and lengths given by the caller are written as they are, without being checked against
 * the content.
 */
#include "tools/writers/chunk_writer.h"

#include <cstring>
#include <fstream>

TChunkBytes& TChunkBytes::U8(uint8_t v) {
  Bytes.push_back(v);
  return *this;
}

// The wider writers all reduce to U8, low byte first, so the output doesn't depend on the host's
// byte order.
TChunkBytes& TChunkBytes::U16(uint16_t v) {
  return U8(v & 0xFF).U8(v >> 8);
}

TChunkBytes& TChunkBytes::U32(uint32_t v) {
  return U16(v & 0xFFFF).U16(v >> 16);
}

TChunkBytes& TChunkBytes::F32(float v) {
  uint32_t bits;
  // Copies the bit pattern; a cast would convert the value to an integer instead.
  std::memcpy(&bits, &v, 4);
  return U32(bits);
}

TChunkBytes& TChunkBytes::Str(std::string_view text) {
  Bytes.insert(Bytes.end(), text.begin(), text.end());
  return U8(0);
}

TChunkBytes& TChunkBytes::Raw(const std::vector<uint8_t>& bytes) {
  Bytes.insert(Bytes.end(), bytes.begin(), bytes.end());
  return *this;
}

TChunkSpec Chunk(uint16_t id, TChunkBytes data, std::vector<TChunkSpec> children) {
  return TChunkSpec{id, std::move(data.Bytes), std::move(children), std::nullopt};
}

TChunkSpec Chunk(uint16_t id, std::vector<TChunkSpec> children) {
  return Chunk(id, TChunkBytes{}, std::move(children));
}

// Works on its own copy, so a chunk passed as an lvalue keeps its computed length.
TChunkSpec WithSize(TChunkSpec chunk, uint32_t size) {
  chunk.Size = size;
  return chunk;
}

namespace {

void AppendChunk(const TChunkSpec& chunk, std::vector<uint8_t>& out) {
  size_t start = out.size();
  TChunkBytes header;
  // The length is still unknown, so zero holds its place until the children have been appended.
  header.U16(chunk.Id).U32(0);
  out.insert(out.end(), header.Bytes.begin(), header.Bytes.end());
  out.insert(out.end(), chunk.Data.begin(), chunk.Data.end());
  for (const TChunkSpec& child : chunk.Children) AppendChunk(child, out);
  // The length covers the 6-byte header, the data and all nested chunks: a leaf with 2 data bytes
  // gets 8. An override changes just this field; parents still count the bytes really written.
  uint32_t size = chunk.Size ? *chunk.Size : static_cast<uint32_t>(out.size() - start);
  // Skips the 2-byte id to patch the length in place. Indexing from start stays valid even if the
  // vector has reallocated.
  for (int i = 0; i < 4; ++i) out[start + 2 + i] = static_cast<uint8_t>(size >> (8 * i));
}

} // namespace

std::vector<uint8_t> WriteChunks(const TChunkSpec& root) {
  std::vector<uint8_t> out;
  AppendChunk(root, out);
  return out;
}

bool SaveChunkFile(const std::string& path, const TChunkSpec& root) {
  std::vector<uint8_t> bytes = WriteChunks(root);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

TChunkSpec StringChunk(uint16_t id, std::string_view text) {
  return Chunk(id, TChunkBytes{}.Str(text));
}

TChunkSpec Color24Chunk(uint16_t container, uint8_t r, uint8_t g, uint8_t b) {
  // The three colour bytes make a 9-byte inner chunk and, with the container's header, 15 bytes in
  // all.
  return Chunk(container, {Chunk(0x0011, TChunkBytes{}.U8(r).U8(g).U8(b))});
}

TChunkSpec PercentChunk(uint16_t container, int16_t percent) {
  return Chunk(container, {Chunk(0x0030, TChunkBytes{}.I16(percent))});
}

TChunkSpec MaterialChunk(std::string_view name, std::vector<TChunkSpec> children) {
  // The name is put ahead of the caller's children, so it is written first.
  children.insert(children.begin(), StringChunk(0xA000, name));
  return Chunk(0xAFFF, std::move(children));
}

TChunkSpec NamedObjectChunk(std::string_view name, std::vector<TChunkSpec> children) {
  return Chunk(0x4000, TChunkBytes{}.Str(name), std::move(children));
}

TChunkSpec PointArrayChunk(const std::vector<float>& xyz, std::optional<uint16_t> count) {
  TChunkBytes b;
  // Three floats make one point. An explicit count replaces only this number; every float is still
  // written.
  b.U16(count.value_or(static_cast<uint16_t>(xyz.size() / 3)));
  for (float v : xyz) b.F32(v);
  return Chunk(0x4110, std::move(b));
}

TChunkSpec TexVertChunk(const std::vector<float>& uv, std::optional<uint16_t> count) {
  TChunkBytes b;
  b.U16(count.value_or(static_cast<uint16_t>(uv.size() / 2)));
  for (float v : uv) b.F32(v);
  return Chunk(0x4140, std::move(b));
}

TChunkSpec FaceArrayChunk(const std::vector<TFaceSpec>& faces, std::vector<TChunkSpec> children,
                          std::optional<uint16_t> count) {
  TChunkBytes b;
  b.U16(count.value_or(static_cast<uint16_t>(faces.size())));
  // Each face takes 8 bytes, and the child chunks follow after the last face.
  for (const TFaceSpec& f : faces) b.U16(f.A).U16(f.B).U16(f.C).U16(f.Flags);
  return Chunk(0x4120, std::move(b), std::move(children));
}

TChunkSpec MaterialGroupChunk(std::string_view material, const std::vector<uint16_t>& faces,
                              std::optional<uint16_t> count) {
  TChunkBytes b;
  b.Str(material).U16(count.value_or(static_cast<uint16_t>(faces.size())));
  for (uint16_t f : faces) b.U16(f);
  return Chunk(0x4130, std::move(b));
}

// No count is stored, so the number of masks follows only from the chunk's length.
TChunkSpec SmoothGroupChunk(const std::vector<uint32_t>& masks) {
  TChunkBytes b;
  for (uint32_t m : masks) b.U32(m);
  return Chunk(0x4150, std::move(b));
}

TChunkSpec NodeHeaderChunk(std::string_view name, int16_t parent, uint16_t flags1,
                           uint16_t flags2) {
  // The parent is written last, although it is the second parameter.
  return Chunk(0xB010, TChunkBytes{}.Str(name).U16(flags1).U16(flags2).I16(parent));
}

TChunkSpec NodeIdChunk(int16_t id) {
  return Chunk(0xB030, TChunkBytes{}.I16(id));
}

TChunkSpec TrackChunk(uint16_t id, const std::vector<TTrackKeySpec>& keys, uint16_t flags,
                      std::optional<int32_t> keyCount) {
  TChunkBytes b;
  // These fields take 14 bytes before the first key.
  b.U16(flags).I32(0).I32(0).I32(keyCount.value_or(static_cast<int32_t>(keys.size())));
  for (const TTrackKeySpec& k : keys) {
    b.I32(k.Frame).U16(k.SplineFlags);
    // Nothing compares the number of floats with the flag bits, so the caller must keep the two in
    // step.
    for (float v : k.SplineValues) b.F32(v);
    b.Raw(k.Value.Bytes);
  }
  return Chunk(id, std::move(b));
}

TTrackKeySpec VectorKey(int32_t frame, float x, float y, float z) {
  TTrackKeySpec k;
  k.Frame = frame;
  k.Value.Vec(x, y, z);
  return k;
}

TTrackKeySpec RotationKey(int32_t frame, float angle, float x, float y, float z) {
  TTrackKeySpec k;
  k.Frame = frame;
  // The angle precedes the axis, giving a 16-byte value against 12 for VectorKey.
  k.Value.F32(angle).Vec(x, y, z);
  return k;
}
