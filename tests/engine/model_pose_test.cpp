// The frame-0 pose: which meshes the model list calls, and the matrix each is placed by.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/model_pose.h"
#include "formats3ds/records3ds.h"

namespace {

// A mesh without geometry: the tests here go by its name, its visibility and its place in the
// list.
TRenderMesh Mesh(const std::string& name, uint8_t visible = 1) {
  TRenderMesh m;
  m.Name = name;
  m.Visible = visible;
  return m;
}

// An empty parent makes the node a root. No keys are set, so a test adds just those it needs.
TKFMesh3DS Node(const std::string& name, const std::string& parent = "") {
  TKFMesh3DS n;
  n.Name = name;
  n.Parent = parent;
  return n;
}

// The count, the key headers and the values describe the same keys and have to be set together. A
// frame other than 0 gives a key that the frame-0 pose must pass over.
void Position(TKFMesh3DS& n, int32_t frame, float x, float y, float z) {
  n.PosKeyCount = 1;
  n.PosKeys = {TKeyHeader3DS{frame}};
  n.Positions = {{x, y, z}};
}

void Scale(TKFMesh3DS& n, float s) {
  n.ScaleKeyCount = 1;
  n.ScaleKeys = {TKeyHeader3DS{0}};
  n.Scales = {{s, s, s}};
}

// The angle comes first, in radians, followed by the axis, which need not have unit length.
void Rotate(TKFMesh3DS& n, float angle, float x, float y, float z) {
  n.RotKeyCount = 1;
  n.RotKeys = {TKeyHeader3DS{0}};
  n.Rotations = {{angle, x, y, z}};
}

// The pointers lead into the caller's vector. It must outlive them and must not grow afterwards,
// so tests add all their nodes before calling this.
std::vector<const TKFMesh3DS*> Pointers(const std::vector<TKFMesh3DS>& nodes) {
  std::vector<const TKFMesh3DS*> p;
  for (const TKFMesh3DS& n : nodes) p.push_back(&n);
  return p;
}

// A local matrix with identity axes at origin (x, y, z).
TMeshPlacement At(const std::string& name, float x, float y, float z) {
  return {name, {1, 0, 0, 0, 1, 0, 0, 0, 1, x, y, z}};
}

void ExpectMatrix(const TMatrix4& actual, const TMatrix4& expected) {
  // The tolerance is needed because the sine and cosine of a float quarter turn are not exactly 1
  // and 0.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5) << "element " << i;
}

// Points are row vectors multiplied from the left, so the translation sits in elements 12 to 14.
TMatrix4 Translation(float x, float y, float z) {
  return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

std::vector<int32_t> CalledMeshes(const std::vector<TMeshCall>& calls) {
  std::vector<int32_t> out;
  for (const TMeshCall& c : calls) out.push_back(c.MeshIndex);
  return out;
}

// An empty node list is a case of its own: the mesh list decides, and only the hidden mesh 1 is
// left out.
TEST(ModelPose, WithoutNodesEveryVisibleMeshOnceInPlace) {
  const std::vector<TRenderMesh> meshes{Mesh("a"), Mesh("b", 0), Mesh("c")};
  const std::vector<TMeshCall> calls = PlanModelList(meshes, {}, {});
  EXPECT_EQ(CalledMeshes(calls), (std::vector<int32_t>{0, 2}));
  for (const TMeshCall& c : calls) EXPECT_FALSE(c.Placed);
}

TEST(ModelPose, NodesChooseTheMeshesByNameBeforeTheDot) {
  const std::vector<TRenderMesh> meshes{Mesh("Box"), Mesh("Lid"), Mesh("Hidden", 0), Mesh("box")};
  const std::vector<TKFMesh3DS> nodes{Node("BOX"), Node("nothing"), Node("hidden"), Node("box.02"),
                                      Node("lid.x.y")};
  // Calls come in node order, not mesh order. "BOX" calls mesh 0, "nothing" matches no mesh,
  // "hidden" finds an invisible one, "box.02" is cut to "box" and calls mesh 0 again, and
  // "lid.x.y" is cut at its first dot.
  const std::vector<TMeshCall> calls = PlanModelList(meshes, Pointers(nodes), {});
  // The first equal mesh counts; "Lid" has no node of its own but "lid.x.y" names it.
  EXPECT_EQ(CalledMeshes(calls), (std::vector<int32_t>{0, 0, 1}));
}

// As soon as there is one node, the nodes alone decide; "a" is visible but gets no call.
TEST(ModelPose, MeshWithoutANodeIsNotDrawn) {
  const std::vector<TRenderMesh> meshes{Mesh("a"), Mesh("b")};
  const std::vector<TKFMesh3DS> nodes{Node("b")};
  EXPECT_EQ(CalledMeshes(PlanModelList(meshes, Pointers(nodes), {})), (std::vector<int32_t>{1}));
}

TEST(ModelPose, RootNodeIgnoresItsKeys) {
  std::vector<TKFMesh3DS> nodes{Node("a")};
  // The key is set to show that it has no effect: a root's mesh is called without a matrix.
  Position(nodes[0], 0, 5, 5, 5);
  // A parent that is no mesh node leaves the node a root as well.
  nodes.push_back(Node("b", "lamp"));
  Position(nodes[1], 0, 1, 1, 1);
  const std::vector<TMeshCall> calls = PlanModelList({Mesh("a"), Mesh("b")}, Pointers(nodes), {});
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FALSE(calls[0].Placed);
  EXPECT_FALSE(calls[1].Placed);
}

TEST(ModelPose, ChildTakesItsOwnAndItsParentsKeys) {
  std::vector<TKFMesh3DS> nodes{Node("Body"), Node("Lid", "body")};
  // The axis has length 3, so it must be normalised before use, or the rotation would also scale.
  // As a root, Body ignores these keys for its own mesh, yet they do move its child.
  Rotate(nodes[0], static_cast<float>(std::numbers::pi / 2), 0, 0, 3);
  Position(nodes[0], 0, 0, 20, 0);
  nodes[1].Pivot = {1, 2, 3};
  Scale(nodes[1], 2);
  Position(nodes[1], 0, 10, 0, 0);
  // Placement names match without regard to case. The (7, 7, 7) of the parent must not show up in
  // the result, because only the child's own local matrix is inverted.
  const std::vector<TMeshPlacement> placements{At("body", 7, 7, 7), At("LID", 0, 0, 5)};
  const std::vector<TMeshCall> calls =
      PlanModelList({Mesh("body"), Mesh("lid")}, Pointers(nodes), placements);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FALSE(calls[0].Placed);
  ASSERT_TRUE(calls[1].Placed);
  // Inverted local (0, 0, -5) less the pivot: (-1, -2, -8); scaled by 2: (-2, -4, -16); plus
  // (10, 0, 0); turned a quarter about z: (-4, -8, -16); plus the parent's (0, 20, 0).
  ExpectMatrix(calls[1].Matrix, {0, -2, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0, -4, 12, -16, 1});
}

TEST(ModelPose, InstanceNodeUsesIdentityLessItsPivot) {
  std::vector<TKFMesh3DS> nodes{Node("Base"), Node("Box.01", "Base")};
  nodes[1].Pivot = {1, 0, 0};
  Position(nodes[1], 0, 0, 0, 4);
  // The placement belongs to "Box", not to "Box.01", so it is not used and the 9s stay out of the
  // matrix. What remains is minus the pivot plus the position key: (-1, 0, 0) + (0, 0, 4).
  const std::vector<TMeshPlacement> placements{At("Box", 9, 9, 9)};
  const std::vector<TMeshCall> calls =
      PlanModelList({Mesh("Box"), Mesh("Base")}, Pointers(nodes), placements);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].MeshIndex, 0);
  ExpectMatrix(calls[1].Matrix, Translation(-1, 0, 4));
}

TEST(ModelPose, OnlyFirstKeysAtFrameZeroCount) {
  std::vector<TKFMesh3DS> nodes{Node("a"), Node("b", "a")};
  // This first key lies at frame 5, so it does not count at frame 0. Of the two scale keys below,
  // the one at frame 0 leaves the size alone, and the 9 at frame 10 must not be read.
  Position(nodes[1], 5, 3, 3, 3);
  nodes[1].ScaleKeyCount = 2;
  nodes[1].ScaleKeys = {TKeyHeader3DS{0}, TKeyHeader3DS{10}};
  nodes[1].Scales = {{1, 1, 1}, {9, 9, 9}};
  ExpectMatrix(NodeMatrix(Pointers(nodes), 1, {}), IdentityMatrix());
}

TEST(ModelPose, ParentCycleEndsAtTheFirstRepeatedNode) {
  std::vector<TKFMesh3DS> nodes{Node("a", "b"), Node("b", "a"), Node("c", "c")};
  Position(nodes[0], 0, 1, 0, 0);
  Position(nodes[1], 0, 0, 1, 0);
  Position(nodes[2], 0, 0, 0, 1);
  // From "a" the walk goes to "b" and stops when it meets "a" again, so each key is applied once.
  // Node "c" is its own parent and likewise moves by 1, not 2. Without the stop the walk would
  // never end.
  ExpectMatrix(NodeMatrix(Pointers(nodes), 0, {}), Translation(1, 1, 0));
  ExpectMatrix(NodeMatrix(Pointers(nodes), 2, {}), Translation(0, 0, 1));
}

TEST(ModelMatrix, InverseOfALocalMatrix) {
  // Axes turned a quarter about z, origin (1, 2, 3): the inverse maps the origin to 0.
  const TMatrix4 local = LocalMatrixOf({0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3});
  ExpectMatrix(MultiplyMatrix(local, InvertMatrix(local)), IdentityMatrix());
  // GetMeshMatrix returns the matrix already inverted and finds "m" under "M".
  const TMatrix4 inverse = GetMeshMatrix({{"m", {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3}}}, "M");
  ExpectMatrix(inverse, InvertMatrix(local));
  // Each element is minus the dot product of the origin with one axis: (1, 2, 3) with (0, 1, 0)
  // gives -2, with (-1, 0, 0) gives 1, and with (0, 0, 1) gives -3.
  EXPECT_NEAR(inverse[12], -2, 1e-6);
  EXPECT_NEAR(inverse[13], 1, 1e-6);
  EXPECT_NEAR(inverse[14], -3, 1e-6);
}

// Three inputs have no proper answer: a matrix with determinant 0, a name that is not in the list,
// and a rotation axis of length 0. Each gives the identity, so no NaN or infinity reaches the
// pose.
TEST(ModelMatrix, SingularAndMissingGiveIdentity) {
  ExpectMatrix(InvertMatrix(TMatrix4{}), IdentityMatrix());
  ExpectMatrix(GetMeshMatrix({At("a", 1, 1, 1)}, "b"), IdentityMatrix());
  ExpectMatrix(RotationMatrix({1, 0, 0, 0}), IdentityMatrix());
}

TEST(ModelMatrix, RotationTurnsRowVectors) {
  // A quarter about +z with points multiplied from the left takes x to -y.
  const TMatrix4 r = RotationMatrix({static_cast<float>(std::numbers::pi / 2), 0, 0, 2});
  ExpectMatrix(r, {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

} // namespace
