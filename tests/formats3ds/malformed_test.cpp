// Malformed model files: each ends in its reader error, never in a crash.

#include "fixtures.h"
#include "formats3ds/model_summary.h"
#include "support/named_case.h"

#include <sstream>

namespace {

// Feeds damaged chunk files to the reader and checks which of two exceptions ends the attempt:
// InvalidChunk where a length, count or nesting depth cannot be right, ReadError where the bytes
// run out. Cases builds the inputs, and the parameterised test opens each one and writes its
// summary, so that damage met only while reading a record is reached too. Two further tests check
// that large but valid input is accepted.
enum class TExpected { InvalidChunk, ReadError };

using named_case::PrintTo;

// Name becomes part of the test name, so it has to be unique and made of letters and digits.
struct TMalformedCase {
  const char* Name;
  std::vector<uint8_t> Bytes;
  TExpected Error;
};

std::vector<uint8_t> Bytes(const TChunkSpec& root) {
  return WriteChunks(root);
}

// A scene with one mesh object whose trimesh holds the given parts.
std::vector<uint8_t> MeshWith(std::vector<TChunkSpec> parts) {
  return Bytes(SceneFile({NamedObjectChunk("box", {Chunk(0x4100, std::move(parts))})}));
}

// The track sits in a mesh node of a file without mesh data, so the keyframer path is reached on
// its own.
std::vector<uint8_t> MotionWith(TChunkSpec track) {
  return Bytes(
      Chunk(0x4D4D, {Chunk(0xB000, {Chunk(0xB002, {NodeHeaderChunk("box", -1), track})})}));
}

// Builds the chain from the innermost chunk outwards; levels counts all its chunks, so 1 gives a
// single chunk without children.
TChunkSpec Nested(int levels) {
  TChunkSpec c = Chunk(0x3000);
  for (int i = 1; i < levels; ++i) c = Chunk(0x3000, {c});
  return c;
}

std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t drop) {
  // drop must not be larger than the buffer, because the unsigned subtraction would wrap to a huge
  // size.
  bytes.resize(bytes.size() - drop);
  return bytes;
}

std::vector<TMalformedCase> Cases() {
  std::vector<uint8_t> longRoot = Bytes(Chunk(0x4D4D, {Chunk(0x1234)}));
  // A chunk starts with a two-byte id and a four-byte little-endian length, so index 5 is the
  // highest byte of the root's length.
  longRoot[5] = 0x80; // root length 0x80000012: past the signed 32-bit range
  TChunkSpec faces = FaceArrayChunk({{0, 1, 2, 0}});
  // WithSize and the trailing count arguments write a false number over correct data.
  // FixedDataPastChunk declares 8 bytes where header and value need 6 + 4 = 10, and
  // VertexCountPastChunk claims 2 vertices for three floats. TruncatedHeader cuts 12 bytes to 9,
  // which leaves half of the child's header. NestingPast64 puts 64 levels below the root, 65 in
  // all.
  return {
      {"LengthBelowSix", Bytes(Chunk(0x4D4D, {WithSize(Chunk(0x1234), 5)})),
       TExpected::InvalidChunk},
      {"LengthZero", Bytes(Chunk(0x4D4D, {WithSize(Chunk(0x1234), 0)})), TExpected::InvalidChunk},
      {"RootLengthBelowSix", Bytes(WithSize(Chunk(0x4D4D), 2)), TExpected::InvalidChunk},
      {"ExtraDataLengthZero", Bytes(Chunk(0x4D4D, {Chunk(0x8001, {WithSize(Chunk(0x8002), 0)})})),
       TExpected::InvalidChunk},
      {"LengthOverflows", Bytes(Chunk(0x4D4D, {WithSize(Chunk(0x1234), 0xFFFFFFF0u)})),
       TExpected::InvalidChunk},
      {"RootLengthPastSigned", longRoot, TExpected::InvalidChunk},
      {"FixedDataPastChunk",
       Bytes(Chunk(0x4D4D, {WithSize(Chunk(0x0002, TChunkBytes{}.U32(3)), 8)})),
       TExpected::InvalidChunk},
      {"FaceCountPastChunk", MeshWith({FaceArrayChunk({{0, 1, 2, 0}}, {}, 900)}),
       TExpected::InvalidChunk},
      {"VertexCountPastChunk", MeshWith({PointArrayChunk({1, 2, 3}, 2)}), TExpected::InvalidChunk},
      {"TexVertCountPastChunk", MeshWith({TexVertChunk({0, 1}, 40)}), TExpected::InvalidChunk},
      {"GroupCountPastChunk",
       MeshWith({FaceArrayChunk({{0, 1, 2, 0}}, {MaterialGroupChunk("m", {0}, 7)})}),
       TExpected::InvalidChunk},
      {"KeyCountPastChunk", MotionWith(TrackChunk(0xB020, {VectorKey(0, 1, 2, 3)}, 0, 1000)),
       TExpected::InvalidChunk},
      {"KeyCountNegative", MotionWith(TrackChunk(0xB021, {}, 0, -1)), TExpected::InvalidChunk},
      {"KeyCountHuge", MotionWith(TrackChunk(0xB029, {}, 0, 0x7FFFFFFF)), TExpected::InvalidChunk},
      {"NestingPast64", Bytes(Chunk(0x4D4D, {Nested(64)})), TExpected::InvalidChunk},
      {"TruncatedHeader", Truncated(Bytes(Chunk(0x4D4D, {Chunk(0x1234)})), 3),
       TExpected::ReadError},
      {"TruncatedData", Truncated(MeshWith({PointArrayChunk({1, 2, 3, 4, 5, 6})}), 4),
       TExpected::ReadError},
      {"ChunkPastFileEnd", Bytes(Chunk(0x4D4D, {WithSize(Chunk(0x3D3D, {faces}), 400)})),
       TExpected::ReadError},
      {"FileEndsInString",
       Truncated(Bytes(Chunk(0x4D4D, {WithSize(StringChunk(0x4000, "abcdef"), 60)})), 3),
       TExpected::ReadError},
  };
}

class MalformedTest : public testing::TestWithParam<TMalformedCase> {};

TEST_P(MalformedTest, EndsInTheReaderError) {
  const TMalformedCase& c = GetParam();
  try {
    std::unique_ptr<TFile3DS> file = TFile3DS::CreateForBuffer(c.Bytes);
    std::ostringstream out;
    // Writing the summary goes through the records, so a bad count inside a mesh or a track is met
    // here if opening the file did not report it.
    WriteModelSummary(*file, out);
    ADD_FAILURE() << "read without error:\n" << out.str();
  } catch (const E3DSError& e) {
    EXPECT_EQ(c.Error, TExpected::InvalidChunk) << e.what();
    // The message is compared as well, since E3DSError is also thrown for other reasons, such as a
    // wrong object type.
    EXPECT_STREQ(e.what(), ModelErrorMessage(kErrInvalidChunk));
  } catch (const EReadError& e) {
    EXPECT_EQ(c.Error, TExpected::ReadError);
    EXPECT_STREQ(e.what(), "Stream read error");
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, MalformedTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TMalformedCase>& info) {
                           return std::string(info.param.Name);
                         });

TEST(Malformed, NestingOf64LevelsIsRead) {
  // The root and 63 nested chunks make exactly 64 levels, the deepest accepted; NestingPast64 has
  // one more.
  auto file = OpenChunks(Chunk(0x4D4D, {Nested(63)}));
  int depth = 0;
  for (TChunkNode* n = file->Database.Root; n; n = n->Children) ++depth;
  EXPECT_EQ(depth, 64);
}

TEST(Malformed, ManySiblingsAreReadAndFreed) {
  // Code that recursed from sibling to sibling could exhaust the stack at this count. The tree is
  // freed when file goes out of scope, so the test covers that step as well.
  std::vector<TChunkSpec> many(100000, Chunk(0x1234));
  auto file = OpenChunks(Chunk(0x4D4D, many));
  EXPECT_EQ(ChildrenOf(file->Database.Root).size(), 100000u);
}

} // namespace
