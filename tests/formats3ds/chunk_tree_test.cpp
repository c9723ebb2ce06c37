// Reading the chunk tree: skip widths, edge cases of the walk, release queries.

#include "fixtures.h"

namespace {

// One chunk id with a data part of the width that the walk must skip before it looks for children.
struct TSkipCase {
  uint16_t Id;
  TChunkBytes Data; // the own data part, children follow
};

// Decimal output is switched back on before the byte count, which would otherwise print in hex.
void PrintTo(const TSkipCase& c, std::ostream* os) {
  *os << "id 0x" << std::hex << std::uppercase << c.Id << std::dec << ", " << c.Data.Bytes.size()
      << " data bytes";
}

std::vector<TSkipCase> SkipCases() {
  std::vector<TSkipCase> cases;
  // These ids have no data of their own: their children start right after the 6-byte header.
  for (uint16_t id :
       {0x1200, 0x2100, 0x2D2D, 0x2D3D, 0x3000, 0x3D3D, 0x3DFF, 0x4100, 0x8000, 0xA010, 0xA020,
        0xA030, 0xA040, 0xA041, 0xA042, 0xA050, 0xA052, 0xA053, 0xA084, 0xA200, 0xA204, 0xA210,
        0xA220, 0xA230, 0xA33A, 0xA33C, 0xA33D, 0xA33E, 0xA340, 0xA342, 0xA344, 0xA346, 0xA348,
        0xA34A, 0xA34C, 0xAFFF, 0xB000, 0xB001, 0xB002, 0xB003, 0xB004, 0xB005, 0xB006, 0xB007})
    cases.push_back({id, {}});
  // A walk that stops too early would meet bytes like E0 E1 and read an id such as 0xE1E0, not one
  // of those the test expects. In the 48-byte part the cast wraps round to 0 from the 33rd byte
  // on.
  auto fill = [](int n) {
    TChunkBytes b;
    for (int i = 0; i < n; ++i) b.U8(static_cast<uint8_t>(0xE0 + i));
    return b;
  };
  // Grouped by the number of data bytes that lie between the header and the first child.
  struct {
    int Width;
    std::vector<uint16_t> Ids;
  } fixed[] = {
      {2, {0x0030, 0x1420, 0x1430, 0xB030}},
      {3, {0x0011}},
      {4, {0x0002, 0x0031, 0x0100, 0x1300, 0x1400, 0x1410, 0x3D3E, 0xB009, 0xB015, 0xD000}},
      {8, {0xB008}},
      {10, {0x4641}},
      {12, {0x0010, 0x1500, 0x4600, 0xA310, 0xB013}},
      {14, {0x7001}},
      {16, {0x2200, 0x2300, 0x2302, 0x3010, 0x3020, 0x3030, 0x3040, 0x3050, 0x3060}},
      {20, {0x4610}},
      {24, {0xB014}},
      {28, {0x3070}},
      {32, {0x4700}},
      {48, {0x4160}},
  };
  for (const auto& group : fixed)
    for (uint16_t id : group.Ids) cases.push_back({id, fill(group.Width)});
  // The width depends on the content here: "name" and its closing zero take 5 bytes, so the walk
  // has to read the string to get past it.
  for (uint16_t id : {0x1100, 0x3080, 0x4000, 0x4181, 0xA000, 0xA300, 0xB011})
    cases.push_back({id, TChunkBytes{}.Str("name")});
  // Strings mixed with fixed fields: 5 + 6 = 11 bytes here, and 2 + 7 + 4 = 13 in the next case.
  cases.push_back({0xB010, TChunkBytes{}.Str("node").U16(1).U16(2).I16(-1)});
  cases.push_back({0xB00A, TChunkBytes{}.I16(5).Str("header").U32(100)});
  // A count of 2 and then four 16-bit numbers for each face: 2 + 2 * 8 = 18 bytes to skip.
  cases.push_back(
      {0x4120, TChunkBytes{}.U16(2).U16(0).U16(1).U16(2).U16(0).U16(2).U16(1).U16(0).U16(0)});
  return cases;
}

class SkipWidthTest : public testing::TestWithParam<TSkipCase> {};

// The child after the data part is found only when the walk skipped exactly the data part.
TEST_P(SkipWidthTest, ChildFollowsTheDataPart) {
  const TSkipCase& c = GetParam();
  // The second child shows that the walk goes on correctly after the first, and 0x1236 outside
  // that the parent ended at the right place.
  TChunkSpec inner = Chunk(c.Id, c.Data, {Chunk(0x1234, TChunkBytes{}.U32(7)), Chunk(0x1235)});
  auto file = OpenChunks(Chunk(0x4D4D, {inner, Chunk(0x1236)}));
  std::vector<TChunkNode*> top = ChildrenOf(file->Database.Root);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[1]->Id, 0x1236);
  std::vector<TChunkNode*> kids = ChildrenOf(top[0]);
  ASSERT_EQ(kids.size(), 2u);
  EXPECT_EQ(kids[0]->Id, 0x1234);
  EXPECT_EQ(kids[0]->Size, 10u);
  // The headers of the root and of the tested chunk take 6 bytes each, so with 4 data bytes the
  // child starts at 16.
  EXPECT_EQ(kids[0]->Position, 12 + c.Data.Bytes.size());
  EXPECT_EQ(kids[1]->Id, 0x1235);
}

INSTANTIATE_TEST_SUITE_P(AllIds, SkipWidthTest, testing::ValuesIn(SkipCases()),
                         [](const testing::TestParamInfo<TSkipCase>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, and each must be unique; the hex id gives both.
                           char name[16];
                           std::snprintf(name, sizeof name, "Id%04X", info.param.Id);
                           return std::string(name);
                         });

// Chunks whose data part is their whole body have no children.
TEST(ChunkTree, WholeBodyChunksHaveNoChildren) {
  for (uint16_t id : {0x4110, 0x4111, 0x4130, 0x4140, 0x4150, 0x4170, 0x9999}) {
    // The six body bytes look just like an empty chunk with id 0x1234 and length 6, so a walk that
    // wrongly went inside would find a child.
    auto file = OpenChunks(Chunk(0x4D4D, {Chunk(id, TChunkBytes{}.U16(0x1234).U32(6))}));
    std::vector<TChunkNode*> top = ChildrenOf(file->Database.Root);
    ASSERT_EQ(top.size(), 1u) << id;
    EXPECT_EQ(top[0]->Children, nullptr) << id;
  }
}

TEST(ChunkTree, EmptySceneIsTheRootAlone) {
  auto file = OpenChunks(Chunk(0x4D4D));
  ASSERT_NE(file->Database.Root, nullptr);
  EXPECT_EQ(file->Database.Root->Size, 6u);
  EXPECT_EQ(file->Database.Root->Children, nullptr);
  // With no version chunk in the tree both queries fall back to 3.
  EXPECT_EQ(file->ReleaseOfFile(), 3);
  EXPECT_EQ(file->ReleaseOfMeshData(), 3);
}

TEST(ChunkTree, RootOfAnotherKindOpensAlone) {
  // The child is a well-formed chunk, so the missing Children pointer shows that the walk does not
  // enter a root of this kind. The lists built on the tree must then report 0 and not fail.
  auto file = OpenChunks(Chunk(0x1234, {Chunk(0x4D4D)}));
  EXPECT_EQ(file->Database.Root->Id, 0x1234);
  EXPECT_EQ(file->Database.Root->Children, nullptr);
  EXPECT_EQ(file->ReleaseOfFile(), 3);
  EXPECT_EQ(file->Materials->GetCount(), 0);
  EXPECT_EQ(file->Objects->GetMeshTotal(), 0);
  EXPECT_EQ(file->KeyFramer->GetMeshMotionTotal(), 0);
}

TEST(ChunkTree, ChildOverrunningItsParentStaysAndEndsTheParent) {
  // 0x3D3D holds one chunk whose length reaches 8 bytes past the parent's end; the walk of the
  // parent ends after it and the root goes on from where the child ended.
  TChunkSpec over = WithSize(Chunk(0x4000, TChunkBytes{}.Str("a"), {Chunk(0x1111)}), 8 + 8 + 6);
  // The child really takes 14 bytes: 6 of header, 2 of string and 6 for 0x1111. Its claimed 22
  // also take in the 8 bytes of 0x2222. It thus ends 28 bytes from the start of the parent, where
  // 0x3333 begins, although the parent claims only 22.
  TChunkSpec parent = WithSize(Chunk(0x3D3D, {over}), 6 + 16);
  auto file =
      OpenChunks(Chunk(0x4D4D, {parent, Chunk(0x2222, TChunkBytes{}.U16(0)), Chunk(0x3333)}));
  std::vector<TChunkNode*> top = ChildrenOf(file->Database.Root);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0]->Id, 0x3D3D);
  std::vector<TChunkNode*> objects = ChildrenOf(top[0]);
  ASSERT_EQ(objects.size(), 1u);
  std::vector<TChunkNode*> inner = ChildrenOf(objects[0]);
  ASSERT_EQ(inner.size(), 2u); // its own child and the chunk that its length swallowed
  EXPECT_EQ(inner[0]->Id, 0x1111);
  EXPECT_EQ(inner[1]->Id, 0x2222);
  EXPECT_EQ(top[1]->Id, 0x3333);
}

TEST(ChunkTree, ExtraDataKeepsOnlyItsOwnIds) {
  TChunkSpec extra = Chunk(0x8001, {StringChunk(0x8002, "a"), Chunk(0x1234, TChunkBytes{}.U32(1)),
                                    StringChunk(0x8003, "b")});
  auto file = OpenChunks(Chunk(0x4D4D, {extra, Chunk(0x5555)}));
  std::vector<TChunkNode*> top = ChildrenOf(file->Database.Root);
  ASSERT_EQ(top.size(), 2u);
  std::vector<TChunkNode*> kids = ChildrenOf(top[0]);
  // The walk of the parent stops at the foreign 0x1234, so 0x8003 is lost as well although its id
  // would fit. The root still goes on at the parent's stated end and finds 0x5555.
  ASSERT_EQ(kids.size(), 1u);
  EXPECT_EQ(kids[0]->Id, 0x8002);
  EXPECT_EQ(top[1]->Id, 0x5555);
}

TEST(ChunkTree, ExtraDataDropsAChildPastItsEnd) {
  // The 0x8002 claims 20 bytes but the parent holds 10 of it; the walk reads on after its header.
  TChunkSpec bad = WithSize(Chunk(0x8002, TChunkBytes{}.U32(0)), 20);
  // 10 is what the child truly takes, 6 of header and 4 of data. After its header only those 4
  // bytes are left, too few for another header, so the parent ends up with no children.
  TChunkSpec extra = WithSize(Chunk(0x8001, {bad}), 6 + 10);
  auto file = OpenChunks(Chunk(0x4D4D, {extra, Chunk(0x5555)}));
  std::vector<TChunkNode*> top = ChildrenOf(file->Database.Root);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0]->Children, nullptr);
  EXPECT_EQ(top[1]->Id, 0x5555);
}

// An empty version means that its chunk is not written at all, which is a different case from a
// version of 0.
struct TReleaseCase {
  uint16_t Root;
  std::optional<uint32_t> FileVersion; // 0x0002
  std::optional<uint32_t> MeshVersion; // 0x3D3E
  int32_t FileRelease, MeshRelease;
};

void PrintTo(const TReleaseCase& c, std::ostream* os) {
  *os << "root 0x" << std::hex << std::uppercase << c.Root << std::dec;
  if (c.FileVersion) *os << ", file version " << *c.FileVersion;
  if (c.MeshVersion) *os << ", mesh version " << *c.MeshVersion;
}

class ReleaseTest : public testing::TestWithParam<TReleaseCase> {};

TEST_P(ReleaseTest, FromTheVersionChunks) {
  const TReleaseCase& c = GetParam();
  std::vector<TChunkSpec> meshData;
  if (c.MeshVersion) meshData.push_back(Chunk(0x3D3E, TChunkBytes{}.U32(*c.MeshVersion)));
  std::vector<TChunkSpec> top;
  // The file version sits deep inside another chunk: the search covers the whole tree.
  if (c.FileVersion)
    top.push_back(
        Chunk(0x2D2D, {Chunk(0x3000, {Chunk(0x0002, TChunkBytes{}.U32(*c.FileVersion))})}));
  // The mesh section is written even when it has no version, so the query finds the section but no
  // number in it.
  top.push_back(Chunk(0x3D3D, meshData));
  auto file = OpenChunks(Chunk(c.Root, top));
  EXPECT_EQ(file->ReleaseOfFile(), c.FileRelease);
  EXPECT_EQ(file->ReleaseOfMeshData(), c.MeshRelease);
}

// Under 0x4D4D versions 1 to 4 give releases 0 to 3, and a version that is 0 or absent gives 3.
// The other two roots give file release 2 although the file version says 1. Under 0xC23D the mesh
// version still counts, while under 0x3DAA it does not and the result is 3.
INSTANTIATE_TEST_SUITE_P(
    Versions, ReleaseTest,
    testing::Values(TReleaseCase{0x4D4D, 1, 1, 0, 0}, TReleaseCase{0x4D4D, 2, 2, 1, 1},
                    TReleaseCase{0x4D4D, 3, 3, 2, 2}, TReleaseCase{0x4D4D, 4, 4, 3, 3},
                    TReleaseCase{0x4D4D, 0, {}, 3, 3}, TReleaseCase{0x4D4D, {}, 2, 3, 1},
                    TReleaseCase{0xC23D, 1, 3, 2, 2}, TReleaseCase{0x3DAA, 1, 1, 2, 3}));

TEST(ChunkTree, ErrorsBeepFirst) {
  // Static, so that the lambda can reach it without a capture. It is set to 0 in a separate
  // statement because a static keeps its count when the test is repeated in one run.
  static int beeps;
  beeps = 0;
  SetModelErrorBeep([] { ++beeps; });
  // A length of 2 is less than the 6 bytes of the header itself, so no valid chunk can have it.
  ExpectModelError([] { OpenChunks(Chunk(0x4D4D, {WithSize(Chunk(0x1234), 2)})); },
                   kErrInvalidChunk);
  // The hook is global; without this, later errors would still call the lambda of this test.
  SetModelErrorBeep(nullptr);
  EXPECT_EQ(beeps, 1);
}

TEST(ChunkTree, MessagesHoldCarriageReturns) {
  // Lines are parted by a lone \r, so code that splits or prints the message must not look for \n.
  EXPECT_EQ(std::string(ModelErrorMessage(kErrInvalidChunk)),
            "An invalid Chunk structure was encountered while reading\r"
            "the database. Usually caused by a corrupt database or file.");
  try {
    RaiseModelErrorFmt(kErrInvalidIndex, 7);
  } catch (const E3DSError& e) {
    EXPECT_STREQ(e.what(), "Invalid index 7.");
  }
}

TEST(ChunkTree, MissingFileIsTheOpenError) {
  try {
    TFile3DS::CreateForFile("/nonexistent/model.kvm");
    // Reached only when no exception came; without it a missing error would pass unnoticed.
    ADD_FAILURE();
  } catch (const EFOpenError& e) {
    EXPECT_STREQ(e.what(), "Cannot open file /nonexistent/model.kvm");
  }
}

TEST(ChunkTree, RankedInsertion) {
  TChunkNode parent;
  // 0x4000 comes after 0x4010 here but must end up in front of it, so plain appending would fail.
  for (uint16_t id : {0x4010, 0x4000, 0x80F0}) {
    TChunkNode* n = NewChunkNode();
    n->Id = id;
    InsertChildChunkByRank(&parent, n);
  }
  TChunkNode* early = NewChunkNode();
  early->Id = 0x0002; // rank 5: behind 0x4000 (rank 31), in front of 0x4010 (rank 1)
  InsertChildChunkByRank(&parent, early);
  std::vector<uint16_t> ids;
  for (TChunkNode* c : ChildrenOf(&parent)) ids.push_back(c->Id);
  // Higher ranks stand first: 31, 5, 1, and 0x80F0 stays at the end.
  EXPECT_EQ(ids, (std::vector<uint16_t>{0x4000, 0x0002, 0x4010, 0x80F0}));
  // The parent is a local variable, so only the chain of children made by NewChunkNode has to be
  // freed.
  FreeChunkChain(parent.Children);
}

TEST(ChunkTree, CloneMovesLoadedData) {
  auto file = OpenChunks(Chunk(0x4D4D, {Chunk(0x0002, TChunkBytes{}.U32(3)), Chunk(0x3D3D)}));
  TChunkNode* version = file->Database.Root->Children;
  // Loaded beforehand so that the clone has a record to take over.
  file->LoadChunkData(version);
  TChunkNode* copy = CloneChunkTree(file->Database.Root);
  // The record is moved, not copied: after cloning, the original node has no data and only the
  // clone can be asked for it.
  EXPECT_EQ(version->Data, nullptr);
  ASSERT_NE(ChunkDataAs<TUInt32Data>(copy->Children), nullptr);
  EXPECT_EQ(ChunkDataAs<TUInt32Data>(copy->Children)->Value, 3u);
  EXPECT_EQ(copy->Children->Next->Id, 0x3D3D);
  // The siblings below the root are cloned along with it, but the cloned root itself starts no
  // chain.
  EXPECT_EQ(copy->Next, nullptr);
  FreeChunkChain(copy);
  // FreeChunkChain also clears the pointer it is given, so a freed tree cannot be reached through
  // it.
  EXPECT_EQ(copy, nullptr);
  ExpectModelError([] { CloneChunkTree(nullptr); }, kErrInvalidArgument);
}

} // namespace
