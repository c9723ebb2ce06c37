// Decoding the data part of chunks by id.

#include "fixtures.h"

namespace {

// A scene whose first top-level chunk is the one under test; returns that node.
struct TOneChunk {
  // The chunk is wrapped in a 0x4D4D root, whose children the reader walks.
  explicit TOneChunk(TChunkSpec chunk) : File(OpenChunks(Chunk(0x4D4D, {std::move(chunk)}))) {}
  TChunkNode* Node() const { return File->Database.Root->Children; }
  // Gives a pointer into the node's own record, so it is good only until the data is dropped or
  // this object goes.
  template <class T> T* Load() {
    File->LoadChunkData(Node());
    return ChunkDataAs<T>(Node());
  }
  std::unique_ptr<TFile3DS> File;
};

TEST(ChunkData, SmoothingMasksCountFromTheLength) {
  TOneChunk c(SmoothGroupChunk({1, 2, 4}));
  // 6 bytes of header and three 4-byte masks. The chunk stores no count, so the reader has to get
  // 3 from (18 - 6) / 4.
  ASSERT_EQ(c.Node()->Size, 18u);
  TSmoothArrayData* d = c.Load<TSmoothArrayData>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Masks, (std::vector<uint32_t>{1, 2, 4}));
}

TEST(ChunkData, MaterialGroupWithoutFaces) {
  TOneChunk c(MaterialGroupChunk("red", {}));
  TMaterialGroupData* d = c.Load<TMaterialGroupData>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Name, "red");
  EXPECT_TRUE(d->Faces.empty());
}

TEST(ChunkData, TrackKeysReadOnlyTheirSplineValues) {
  TTrackKeySpec first = VectorKey(0, 1, 2, 3);
  first.SplineFlags = 0x01;
  first.SplineValues = {0.5f};
  TTrackKeySpec second = VectorKey(10, 4, 5, 6);
  TTrackKeySpec third = VectorKey(20, 7, 8, 9);
  third.SplineFlags = 0x05 | 0x40; // tension and bias; 0x40 reads nothing
  // Two flag bits, two floats: the second value must go to the bias, while the continuity stays 0
  // as its bit is not set.
  third.SplineValues = {0.25f, 0.75f};
  TOneChunk c(TrackChunk(0xB020, {first, second, third}, 3));
  TVectorTrackData* d = c.Load<TVectorTrackData>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Header.TrackFlags, 3);
  ASSERT_EQ(d->Keys.size(), 3u);
  EXPECT_FLOAT_EQ(d->Keys[0].Tension, 0.5f);
  EXPECT_EQ(d->Keys[1].Frame, 10);
  EXPECT_FLOAT_EQ(d->Keys[2].Tension, 0.25f);
  EXPECT_FLOAT_EQ(d->Keys[2].Continuity, 0);
  EXPECT_FLOAT_EQ(d->Keys[2].Bias, 0.75f);
  EXPECT_EQ(d->Keys[2].SplineFlags, 0x45);
  ASSERT_EQ(d->Values.size(), 3u);
  // Each vector follows its key's spline floats, so reading one float too many or too few would
  // shift this value and all later keys.
  EXPECT_FLOAT_EQ(d->Values[0].z, 3);
  EXPECT_FLOAT_EQ(d->Values[1].x, 4);
  EXPECT_FLOAT_EQ(d->Values[2].y, 8);
}

TEST(ChunkData, ViewStoresTheVectorFirst) {
  // The float comes before the vector in the bytes. Read the other way round, they would give a
  // Target.x of 9 and a Width of 3.
  TOneChunk c(Chunk(0x3010, TChunkBytes{}.F32(9).Vec(1, 2, 3)));
  TViewData* d = c.Load<TViewData>();
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->Width, 9);
  EXPECT_FLOAT_EQ(d->Target.x, 1);
  EXPECT_FLOAT_EQ(d->Target.z, 3);
}

TEST(ChunkData, UnknownIdsKeepTheirBytes) {
  TOneChunk empty(Chunk(0x9999));
  empty.File->LoadChunkData(empty.Node());
  EXPECT_EQ(empty.Node()->Data, nullptr);
  // The number is stored low byte first, so its bytes read 1, 2, 3, 4.
  TOneChunk four(Chunk(0x9999, TChunkBytes{}.U32(0x04030201)));
  TRawData* d = four.Load<TRawData>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Bytes, (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(ChunkData, LoadedOnceUntilDropped) {
  TOneChunk c(Chunk(0x0002, TChunkBytes{}.U32(2)));
  TUInt32Data* first = c.Load<TUInt32Data>();
  // The same pointer shows that a second load keeps the record and does not read the file again.
  // After the drop, first must not be used any more.
  EXPECT_EQ(c.Load<TUInt32Data>(), first);
  DropChunkData(c.Node());
  EXPECT_EQ(c.Node()->Data, nullptr);
  EXPECT_EQ(c.Load<TUInt32Data>()->Value, 2u);
}

TEST(ChunkData, LongStringsKeep255AndAreConsumed) {
  // 45 characters more than are kept. They and the closing zero must still be read past, or the
  // flags and the parent id would be taken from the rest of the name.
  std::string name(300, 'n');
  TOneChunk c(NodeHeaderChunk(name, 7, 0x1111, 0x2222));
  TNodeHeaderData* d = c.Load<TNodeHeaderData>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Name, std::string(255, 'n'));
  EXPECT_EQ(d->Flags1, 0x1111);
  EXPECT_EQ(d->Flags2, 0x2222);
  EXPECT_EQ(d->ParentId, 7);
}

TEST(ChunkData, StringWithoutZeroEndsAtTheChunkEnd) {
  TChunkBytes text;
  // Written byte by byte so that no closing zero follows; the chunk's length is then the only
  // thing that ends the string.
  for (char ch : std::string("abc")) text.U8(static_cast<uint8_t>(ch));
  TOneChunk c(Chunk(0xA300, text));
  TStringData* d = c.Load<TStringData>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Value, "abc");
}

TEST(ChunkData, ParentNameChunksAreMadeInMemory) {
  TOneChunk c(Chunk(0x9999));
  TChunkNode node;
  node.Id = 0x80F0;
  // The node belongs to no file and only its id is set, so the record is made from the id alone.
  // An id with no such record gives null.
  TChunkData* record = c.File->NewChunkData(&node);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(std::get<TStringData>(*record).Value, "");
  node.Id = 0x4D4D;
  EXPECT_EQ(c.File->NewChunkData(&node), nullptr);
}

} // namespace
