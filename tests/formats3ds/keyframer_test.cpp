// Mesh motions: node headers, parent names, instances, renumbering and tracks.

#include "fixtures.h"

namespace {

// Builds keyframer sections as chunks in memory, opens them with the reader and checks the mesh
// motions that come out. MeshNode writes an optional id chunk, then the node header with the
// parent's id (-1 for no parent), then the extra children. Keyframer puts the nodes into a scene
// with empty mesh data, and NamesAndParents reads the motions back in list order, so a test can
// compare the whole hierarchy at once. Tests of tracks and single fields take the record from
// GetMeshMotionItem instead.
TChunkSpec MeshNode(std::string_view name, std::optional<int16_t> id, int16_t parent,
                    std::vector<TChunkSpec> more = {}) {
  std::vector<TChunkSpec> children;
  if (id) children.push_back(NodeIdChunk(*id));
  children.push_back(NodeHeaderChunk(name, parent, 0x4000, 0x0001));
  for (TChunkSpec& c : more) children.push_back(std::move(c));
  return Chunk(0xB002, std::move(children));
}

// The nodes go into a 0xB000 chunk placed after the 0x3D3D chunk, an order that the pointer walk
// in ParentsAndInstances relies on.
std::unique_ptr<TFile3DS> Keyframer(std::vector<TChunkSpec> nodes) {
  return OpenChunks(SceneFile({}, {Chunk(0xB000, std::move(nodes))}));
}

// Copies the strings out, so the pairs stay valid whatever later happens to the file. An empty
// second string stands for a node without a resolved parent.
std::vector<std::pair<std::string, std::string>> NamesAndParents(TFile3DS& file) {
  std::vector<std::pair<std::string, std::string>> out;
  for (int32_t i = 0; i < file.KeyFramer->GetMeshMotionTotal(); ++i) {
    const TKFMesh3DS& m = *file.KeyFramer->GetMeshMotionItem(i);
    out.emplace_back(m.Name, m.Parent);
  }
  return out;
}

using TPairs = std::vector<std::pair<std::string, std::string>>;

TEST(Keyframer, ParentsAndInstances) {
  // Parents are resolved by node id, and the name found includes the instance: lid names parent 0
  // and gets "box.B", not "box". No node has id 40, so orphan ends with an empty parent instead of
  // an error.
  auto file = Keyframer({MeshNode("box", 0, -1, {StringChunk(0xB011, "B")}), MeshNode("lid", 1, 0),
                         MeshNode("knob", 2, 1), MeshNode("orphan", 3, 40)});
  EXPECT_EQ(NamesAndParents(*file),
            (TPairs{{"box.B", ""}, {"lid", "box.B"}, {"knob", "lid"}, {"orphan", ""}}));
  // The parent name lives in a chunk made in memory, last under the child's node header.
  TChunkNode* lidHeader = SearchChunkTree(file->Database.Root->Children->Next->Children->Next, 0xB010);
  // The walk above goes from the mesh data to its sibling 0xB000 and on to the second node, which
  // is lid.
  ASSERT_NE(lidHeader, nullptr);
  std::vector<TChunkNode*> kids = ChildrenOf(lidHeader);
  ASSERT_EQ(kids.size(), 1u);
  EXPECT_EQ(kids[0]->Id, 0x80F0);
  // A chunk stored in a file counts at least its six header bytes, so size 0 tells this one apart.
  EXPECT_EQ(kids[0]->Size, 0u);
  const TKFMesh3DS& box = *file->KeyFramer->GetMeshMotionItem(0);
  EXPECT_EQ(box.Instance, "B");
  EXPECT_EQ(box.NodeFlags1, 0x4000);
  EXPECT_EQ(box.NodeFlags2, 0x0001);
}

TEST(Keyframer, NodeWithoutIdRenumbersAll) {
  // The list ids become 0, 1, 2, 3 while each node is still looked up by its file id: "b" has
  // none, "c" keeps 2 and finds its parent 1, "d" with file id 9 finds no entry.
  auto file = Keyframer({MeshNode("a", 0, -1), MeshNode("b", std::nullopt, 0), MeshNode("c", 2, 1),
                         MeshNode("d", 9, 0)});
  // Both "b" and "d" name parent 0, which is "a", yet stay without a parent: the lookup starts
  // from the node's own file id, which "b" lacks and which for "d" is 9, outside 0 to 3.
  EXPECT_EQ(NamesAndParents(*file), (TPairs{{"a", ""}, {"b", ""}, {"c", "b"}, {"d", ""}}));
}

TEST(Keyframer, OtherNodeKindsCountAsParentsNotMotions) {
  // The light node holds id 0 and can therefore be the box's parent, but it takes no place in the
  // mesh motion list, so the box is motion 0.
  TChunkSpec light = Chunk(0xB005, {NodeIdChunk(0), NodeHeaderChunk("lamp", -1)});
  auto file = Keyframer({light, MeshNode("box", 1, 0)});
  EXPECT_EQ(NamesAndParents(*file), (TPairs{{"box", "lamp"}}));
}

TEST(Keyframer, ParentNameChunkInTheFileIsIgnored) {
  TChunkSpec header = NodeHeaderChunk("lid", 0);
  // The reader uses 0x80F0 for the parent name it makes itself. A chunk with that id in the file
  // must not win over parent id 0, which resolves to "box".
  header.Children.push_back(StringChunk(0x80F0, "forged"));
  auto file = Keyframer({MeshNode("box", 0, -1), Chunk(0xB002, {NodeIdChunk(1), header})});
  EXPECT_EQ(NamesAndParents(*file), (TPairs{{"box", ""}, {"lid", "box"}}));
}

TEST(Keyframer, NodeWithoutHeaderGivesEmptyValues) {
  // The headerless node still takes index 0 and its id can still be found, so the box's parent
  // resolves to a node whose name is empty.
  auto file = Keyframer({Chunk(0xB002, {NodeIdChunk(0)}), MeshNode("box", 1, 0)});
  EXPECT_EQ(NamesAndParents(*file), (TPairs{{"", ""}, {"box", ""}}));
}

TEST(Keyframer, Tracks) {
  TTrackKeySpec eased = VectorKey(5, 1, 2, 3);
  // The two bits set in 0x18 announce two spline values, which come back in order as EaseTo 0.1
  // and EaseFrom 0.2.
  eased.SplineFlags = 0x18;
  eased.SplineValues = {0.1f, 0.2f};
  TTrackKeySpec morph;
  morph.Value.Str("shape");
  auto file = Keyframer(
      {MeshNode("box", 0, -1,
                {Chunk(0xB013, TChunkBytes{}.Vec(1, 2, 3)),
                 Chunk(0xB014, TChunkBytes{}.Vec(-1, -1, -1).Vec(1, 1, 1)),
                 TrackChunk(0xB020, {VectorKey(0, 4, 5, 6), eased}, 2),
                 TrackChunk(0xB022, {VectorKey(0, 2, 2, 2)}), TrackChunk(0xB026, {morph}),
                 TrackChunk(0xB029, {TTrackKeySpec{}}), Chunk(0xB015, TChunkBytes{}.F32(0.5f))}),
       MeshNode("plain", 1, -1)});
  ASSERT_EQ(file->KeyFramer->GetMeshMotionTotal(), 2);
  const TKFMesh3DS& m = *file->KeyFramer->GetMeshMotionItem(0);
  EXPECT_FLOAT_EQ(m.Pivot.y, 2);
  EXPECT_FLOAT_EQ(m.BoundMax.z, 1);
  EXPECT_EQ(m.PosKeyCount, 2);
  EXPECT_EQ(m.PosFlags, 2);
  EXPECT_EQ(m.PosKeys[1].Frame, 5);
  EXPECT_FLOAT_EQ(m.PosKeys[1].EaseTo, 0.1f);
  EXPECT_FLOAT_EQ(m.PosKeys[1].EaseFrom, 0.2f);
  EXPECT_FLOAT_EQ(m.Positions[1].z, 3);
  EXPECT_EQ(m.ScaleKeyCount, 1);
  EXPECT_EQ(m.Morphs, (std::vector<std::string>{"shape"}));
  // The hide key carries no value of its own, yet it still has to be counted.
  EXPECT_EQ(m.HideKeyCount, 1);
  EXPECT_FLOAT_EQ(m.MorphSmooth, 0.5f);
  // No 0xB021 track was written, so the count is 0 and the key array is empty.
  EXPECT_EQ(m.RotKeyCount, 0);
  EXPECT_TRUE(m.RotKeys.empty());
  const TKFMesh3DS& plain = *file->KeyFramer->GetMeshMotionItem(1);
  EXPECT_FLOAT_EQ(plain.Pivot.x, 0);
  EXPECT_EQ(plain.PosKeyCount, 0);
}

TEST(Keyframer, RotationTrack) {
  auto file =
      Keyframer({MeshNode("box", 0, -1, {TrackChunk(0xB021, {RotationKey(0, 1.5f, 0, 0, 1)})})});
  const TKFMesh3DS& m = *file->KeyFramer->GetMeshMotionItem(0);
  // Stops the test here if the key is missing, since the next lines index the array.
  ASSERT_EQ(m.RotKeyCount, 1);
  EXPECT_FLOAT_EQ(m.Rotations[0].Angle, 1.5f);
  EXPECT_FLOAT_EQ(m.Rotations[0].Z, 1);
}

TEST(Keyframer, WithoutMeshNodes) {
  auto file = Keyframer({Chunk(0xB001, {NodeHeaderChunk("ambient", -1)})});
  EXPECT_EQ(file->KeyFramer->GetMeshMotionTotal(), 0);
  // With no mesh motions, index 0 gives null rather than an exception. Calling the record reader
  // directly on a chunk that is not a mesh node, here the root, is an error.
  EXPECT_EQ(file->KeyFramer->GetMeshMotionItem(0), nullptr);
  ExpectModelError(
      [&] { ReadMeshMotion(*file, file->Database.Root, *std::make_unique<TKFMesh3DS>()); },
      kErrWrongObjectType);
}

} // namespace
