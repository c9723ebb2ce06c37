// Material records: colours, percentages, transparency, maps and the strict child list.

#include "fixtures.h"

namespace {

// Writes materials as chunks and checks the values the reader stores, including which child wins
// when several set the same field. ReadOne opens a scene with a single material and moves the
// record out, so the result outlives the file, which is closed on return. Tests of the list
// itself, of repeated access and of errors keep the file open and call GetItem directly.
TMaterial3DS ReadOne(std::vector<TChunkSpec> children) {
  auto file = OpenChunks(SceneFile({MaterialChunk("mat", std::move(children))}));
  EXPECT_EQ(file->Materials->GetCount(), 1);
  return std::move(*file->Materials->GetItem(0));
}

// The id chooses which map or mask of the material is filled; the name and the 16-bit flags are
// written the same way for each.
TChunkSpec MapWithFlags(uint16_t id, uint16_t flags) {
  return Chunk(id, {StringChunk(0xA300, "tex.kvt"), Chunk(0xA351, TChunkBytes{}.U16(flags))});
}

TEST(Materials, ColourFromBytesLaterTrueColourWins) {
  // Both colours sit in one container, and the later 0x0012 replaces the earlier 0x0011: red goes
  // from 1 to 0 and blue becomes 1.
  TChunkSpec ambient = Chunk(0xA010, {Chunk(0x0011, TChunkBytes{}.U8(255).U8(128).U8(0)),
                                      Chunk(0x0012, TChunkBytes{}.U8(0).U8(0).U8(255))});
  TMaterial3DS m = ReadOne({ambient, Color24Chunk(0xA020, 51, 102, 255)});
  EXPECT_FLOAT_EQ(m.Ambient.Red, 0);
  EXPECT_FLOAT_EQ(m.Ambient.Blue, 1);
  // Bytes are divided by 255: 51 gives 0.2 and 102 gives 0.4.
  EXPECT_FLOAT_EQ(m.Diffuse.Red, 0.2f);
  EXPECT_FLOAT_EQ(m.Diffuse.Green, 0.4f);
  EXPECT_EQ(m.Name, "mat");
}

TEST(Materials, ColourContainerWithoutBytesStaysZero) {
  // A float colour is not taken inside a material colour container, so the field keeps its zeros.
  // It is no error either.
  TMaterial3DS m = ReadOne({Chunk(0xA030, {Chunk(0x0010, TChunkBytes{}.Vec(1, 1, 1))})});
  EXPECT_FLOAT_EQ(m.Specular.Red, 0);
  EXPECT_FLOAT_EQ(m.Specular.Green, 0);
}

TEST(Materials, PercentagesAndTransparencySign) {
  // A percentage can be a whole number, where 25 becomes 0.25, or a float in 0x0031, which is
  // stored as it stands.
  TChunkSpec floatPct = Chunk(0xA041, {Chunk(0x0031, TChunkBytes{}.F32(0.3f))});
  TMaterial3DS m =
      ReadOne({PercentChunk(0xA040, 25), floatPct, PercentChunk(0xA050, 40), Chunk(0xA08A)});
  EXPECT_FLOAT_EQ(m.Shininess, 0.25f);
  EXPECT_FLOAT_EQ(m.ShinStrength, 0.3f);
  EXPECT_FLOAT_EQ(m.Transparency, -0.4f);
  // The order of the children matters. After the percentage, 0xA08A turns 0.4 into -0.4; before
  // it, the percentage stored later keeps its positive sign.
  TMaterial3DS first = ReadOne({Chunk(0xA08A), PercentChunk(0xA050, 40)});
  EXPECT_FLOAT_EQ(first.Transparency, 0.4f);
}

TEST(Materials, DefaultsAndFlags) {
  TMaterial3DS plain = ReadOne({});
  EXPECT_EQ(plain.Shading, 3);
  EXPECT_FLOAT_EQ(plain.WireSize, 1);
  EXPECT_EQ(plain.Reflect.AutoSize, 100);
  EXPECT_FLOAT_EQ(plain.Texture.Map.UScale, 1);
  EXPECT_FLOAT_EQ(plain.Texture.Mask.Tint2.Green, 1);
  // The child list is strict, so 0x8005 and 0xA042 also show that these ids are accepted, though
  // no field is checked for them.
  TMaterial3DS m = ReadOne({Chunk(0xA081), Chunk(0xA100, TChunkBytes{}.I16(2)),
                            Chunk(0xA087, TChunkBytes{}.F32(2.5f)), Chunk(0x8005), Chunk(0xA042)});
  EXPECT_EQ(m.TwoSided, 1);
  EXPECT_EQ(m.Shading, 2);
  EXPECT_FLOAT_EQ(m.WireSize, 2.5f);
}

struct TMapFlagCase {
  uint16_t Flags;
  int32_t Tiling, SourceMode;
};

// GoogleTest finds this by argument lookup and shows the flags in hex instead of the raw bytes of
// the struct.
void PrintTo(const TMapFlagCase& c, std::ostream* os) {
  *os << "flags 0x" << std::hex << std::uppercase << c.Flags;
}

class MapFlagsTest : public testing::TestWithParam<TMapFlagCase> {};

TEST_P(MapFlagsTest, TilingAndSource) {
  TMaterial3DS m = ReadOne({MapWithFlags(0xA200, GetParam().Flags)});
  EXPECT_EQ(m.Texture.Map.Name, "tex.kvt");
  EXPECT_EQ(m.Texture.Map.Tiling, GetParam().Tiling);
  EXPECT_EQ(m.Texture.Map.SourceMode, GetParam().SourceMode);
}

// Bit 0x0001 alone gives tiling 2, and together with 0x0010 it gives 1. For the source, 0x0040
// gives 1, 0x0080 gives 2 and both give 3; 0x0200 with 0x0040 gives 4, so the combinations must be
// told apart from the single bits.
INSTANTIATE_TEST_SUITE_P(Flags, MapFlagsTest,
                         testing::Values(TMapFlagCase{0x0011, 1, 0}, TMapFlagCase{0x0001, 2, 0},
                                         TMapFlagCase{0x0000, 0, 0}, TMapFlagCase{0x00C0, 0, 3},
                                         TMapFlagCase{0x0080, 0, 2}, TMapFlagCase{0x0240, 0, 4},
                                         TMapFlagCase{0x0040, 0, 1}));

TEST(Materials, MapsMasksBumpPercentAndProcedures) {
  // Two percentages compete here, and the 150 in 0xA252 ends up in the map as 1.5.
  TChunkSpec bump =
      Chunk(0xA230, {Chunk(0x0030, TChunkBytes{}.I16(50)), Chunk(0xA252, TChunkBytes{}.I16(150))});
  TChunkSpec reflect = Chunk(0xA310, TChunkBytes{}.U8(0).U8(0).I16(0x10).I32(256).I32(4));
  TMaterial3DS m = ReadOne(
      {bump, MapWithFlags(0xA34C, 0x0002), reflect, Chunk(0xA320, TChunkBytes{}.U8(9).U8(8))});
  EXPECT_FLOAT_EQ(m.Bump.Map.Percent, 1.5f);
  EXPECT_EQ(m.Reflect.Mask.Mirror, 1);
  EXPECT_EQ(m.Reflect.UseAuto, 1);
  EXPECT_EQ(m.Reflect.AutoOptionA, 0);
  EXPECT_EQ(m.Reflect.AutoOptionB, 1);
  EXPECT_EQ(m.Reflect.AutoSize, 256);
  // The payload of 0xA320 is kept as raw bytes, with its length beside it.
  EXPECT_EQ(m.Texture.Map.DataSize, 2);
  EXPECT_EQ(m.Texture.Map.Data, (std::vector<uint8_t>{9, 8}));
}

TEST(Materials, UnknownChildIsAnInvalidChunkAndLeavesTheSlotEmpty) {
  auto file = OpenChunks(SceneFile({MaterialChunk("bad", {Chunk(0x1234)})}));
  ExpectModelError([&] { file->Materials->GetItem(0); }, kErrInvalidChunk);
  // The second call must fail in the same way: a failed read may not leave a half-filled record to
  // be returned next time.
  ExpectModelError([&] { file->Materials->GetItem(0); }, kErrInvalidChunk);
}

TEST(Materials, WithoutNameAndListBounds) {
  auto file =
      OpenChunks(SceneFile({Chunk(0xAFFF, {PercentChunk(0xA040, 10)}), MaterialChunk("b")}));
  ASSERT_EQ(file->Materials->GetCount(), 2);
  EXPECT_EQ(file->Materials->GetItem(0)->Name, "");
  EXPECT_EQ(file->Materials->GetItem(1)->Name, "b");
  // Asking twice gives the same pointer, so the record is kept and not read again.
  EXPECT_EQ(file->Materials->GetItem(1), file->Materials->GetItem(1));
  // An index equal to the count throws when the list has entries, while an empty list gives null,
  // as NoMaterialsGiveNoItem shows.
  EXPECT_THROW(file->Materials->GetItem(2), EListError);
  TMaterial3DS m;
  try {
    LoadMaterialAt(*file, file->Database, 5, m);
    ADD_FAILURE();
  } catch (const E3DSError& e) {
    EXPECT_STREQ(e.what(), "Invalid index 5.");
  }
}

TEST(Materials, MaterialLibrary) {
  // In a library the materials lie directly under the root, without a 0x3D3D chunk. Mesh loading
  // is refused for such a file.
  auto file = OpenChunks(Chunk(0x3DAA, {MaterialChunk("a"), MaterialChunk("b")}));
  ASSERT_EQ(file->Materials->GetCount(), 2);
  EXPECT_EQ(file->Materials->GetItem(1)->Name, "b");
  EXPECT_EQ(file->ReleaseOfFile(), 2);
  ExpectModelError([&] { LoadMeshAt(*file, file->Database, 0, *std::make_unique<TMesh3DS>()); },
                   kErrWrongDatabase);
}

TEST(Materials, NoMaterialsGiveNoItem) {
  auto file = OpenChunks(SceneFile({}));
  EXPECT_EQ(file->Materials->GetCount(), 0);
  EXPECT_EQ(file->Materials->GetItem(0), nullptr);
}

} // namespace
