// Mesh records: vertices, faces, groups, smoothing, flags and the mesh count.

#include "fixtures.h"

namespace {

// Builds mesh objects from chunks and checks the arrays, flags and mapping values of the records
// read from them. Box puts the parts inside the 0x4100 trimesh chunk and the flags after it, as
// its siblings in the named object. The tests open such scenes and read meshes by an index that
// counts only objects with a trimesh. Record arrays follow file order, and absent chunks leave
// their fields at the starting values.
TChunkSpec Box(std::string_view name, std::vector<TChunkSpec> parts,
               std::vector<TChunkSpec> flags = {}) {
  std::vector<TChunkSpec> children{Chunk(0x4100, std::move(parts))};
  for (TChunkSpec& f : flags) children.push_back(std::move(f));
  return NamedObjectChunk(name, std::move(children));
}

// Twelve floats make four vertices of x, y and z, so vertex 3 is (1, 1, 0).
const std::vector<float> kTriangle{0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
// Each entry is three vertex indices and the face flags. The highest index, 3, fits the four
// vertices above.
const std::vector<TFaceSpec> kFaces{{0, 1, 2, 7}, {1, 3, 2, 0}, {0, 3, 1, 0}};

TEST(Meshes, ArraysAndGroupsInFileOrder) {
  // Material groups and the smoothing list are all children of the face chunk, but only the
  // material groups count, so GroupCount is 2.
  TChunkSpec faces =
      FaceArrayChunk(kFaces, {MaterialGroupChunk("red", {0, 2}), MaterialGroupChunk("blue", {1}),
                              SmoothGroupChunk({1, 2, 4})});
  TChunkSpec matrix = Chunk(0x4160, [] {
    TChunkBytes b;
    for (int i = 0; i < 12; ++i) b.F32(static_cast<float>(i));
    return b;
  }());
  auto file =
      OpenChunks(SceneFile({Box("box",
                                {PointArrayChunk(kTriangle), TexVertChunk({0, 0, 1, 0, 0, 1, 1, 1}),
                                 faces, matrix, Chunk(0x4165, TChunkBytes{}.U8(5))},
                                {Chunk(0x4010)})}));
  ASSERT_EQ(file->Objects->GetMeshTotal(), 1);
  const TMesh3DS& m = *file->Objects->GetMeshItem(0);
  EXPECT_EQ(m.Name, "box");
  EXPECT_EQ(m.VertCount, 4);
  // The count and the array size are checked separately, and a short array stops the test before
  // it is indexed.
  ASSERT_EQ(m.VertArray.size(), 4u);
  EXPECT_FLOAT_EQ(m.VertArray[3].y, 1);
  EXPECT_EQ(m.TexVertCount, 4);
  EXPECT_EQ(m.FaceCount, 3);
  EXPECT_EQ(m.FaceArray[0].Flags, 7);
  EXPECT_EQ(m.FaceArray[1].B, 3);
  ASSERT_EQ(m.GroupCount, 2);
  EXPECT_EQ(m.GroupArray[0].MaterialName, "red");
  EXPECT_EQ(m.GroupArray[0].GroupFaces, (std::vector<uint16_t>{0, 2}));
  EXPECT_EQ(m.GroupArray[1].MaterialName, "blue");
  EXPECT_EQ(m.GroupArray[1].GroupFaceCount, 1);
  EXPECT_EQ(m.SmoothArray, (std::vector<uint32_t>{1, 2, 4}));
  EXPECT_FLOAT_EQ(m.LocalMatrix[11], 11);
  EXPECT_EQ(m.PaletteColor, 5);
  EXPECT_EQ(m.Hidden, 1);
  EXPECT_EQ(m.Frozen, 0);
  // No 0x4170 chunk was written, so these are the starting values of the map matrix.
  EXPECT_FLOAT_EQ(m.MapMatrix[4], 1);
  EXPECT_FLOAT_EQ(m.MapMatrix[8], 0);
}

TEST(Meshes, SmoothingShorterThanTheFacesReadsZero) {
  auto file = OpenChunks(SceneFile(
      {Box("box", {PointArrayChunk(kTriangle), FaceArrayChunk(kFaces, {SmoothGroupChunk({9})})})}));
  // The smoothing array is sized by the faces: one stored value for three faces gives 9, 0, 0.
  EXPECT_EQ(file->Objects->GetMeshItem(0)->SmoothArray, (std::vector<uint32_t>{9, 0, 0}));
}

TEST(Meshes, WithoutSmoothingTheArrayIsEmpty) {
  auto file = OpenChunks(SceneFile({Box("box", {FaceArrayChunk(kFaces)})}));
  // Without a smoothing chunk the array stays empty and is not filled with zeros, so a caller must
  // check for that before indexing it by face.
  EXPECT_TRUE(file->Objects->GetMeshItem(0)->SmoothArray.empty());
  EXPECT_EQ(file->Objects->GetMeshItem(0)->GroupCount, 0);
}

TEST(Meshes, OnlyObjectsWithATrimeshCount) {
  TChunkSpec light = NamedObjectChunk("lamp", {Chunk(0x4600, TChunkBytes{}.Vec(0, 0, 0))});
  TChunkSpec empty = NamedObjectChunk("empty", {});
  auto file = OpenChunks(SceneFile({light, Box("second", {PointArrayChunk(kTriangle)}), empty}));
  ASSERT_EQ(file->Objects->GetMeshTotal(), 1);
  // "second" is the second object in the file but mesh 0, because the lamp before it is skipped.
  EXPECT_EQ(file->Objects->GetMeshItem(0)->Name, "second");
  EXPECT_THROW(file->Objects->GetMeshItem(1), EListError);
  ExpectModelError(
      [&] {
        // The object list holds every kind of object in file order, so entry 0 is the lamp, and
        // the mesh reader must reject it.
        ReadMeshRecord(*file, file->Database.ObjectIndexList->Entries[0].Chunk,
                       *std::make_unique<TMesh3DS>());
      },
      kErrWrongObjectType);
}

TEST(Meshes, ProcedureAndMapInfo) {
  TChunkBytes map;
  // The values have no ids of their own, so their order decides where they land: the second float,
  // 4, is MapTileV, and the last one written, 8, is MapCylHeight.
  map.U16(2).F32(3).F32(4).Vec(1, 2, 3).F32(5);
  for (int i = 0; i < 12; ++i) map.F32(1);
  map.F32(6).F32(7).F32(8);
  auto file = OpenChunks(
      SceneFile({Box("p",
                     {StringChunk(0x4181, "twist"), Chunk(0x4182, TChunkBytes{}.U8(1).U8(2).U8(3)),
                      Chunk(0x4170, map)},
                     {Chunk(0x4015)})}));
  const TMesh3DS& m = *file->Objects->GetMeshItem(0);
  EXPECT_EQ(m.ProcName, "twist");
  EXPECT_EQ(m.ProcDataSize, 3);
  EXPECT_EQ(m.Procedural, 1);
  EXPECT_EQ(m.HasMapInfo, 1);
  EXPECT_EQ(m.MapKind, 2);
  EXPECT_FLOAT_EQ(m.MapTileV, 4);
  EXPECT_FLOAT_EQ(m.MapMatrix[8], 1);
  EXPECT_FLOAT_EQ(m.MapCylHeight, 8);
}

} // namespace
