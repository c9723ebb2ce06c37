// Render meshes: smoothing-group splits, area-weighted normals, texture coordinates and groups.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/render_mesh.h"
#include "formats3ds/records3ds.h"
#include "support/named_case.h"

namespace {

// Without words, SmoothArray stays empty, which is how a mesh without smoothing data looks. The
// counts are 16 bits wide, so a test can pass at most 65535 points or faces.
TMesh3DS MakeMesh(const std::vector<TVector3DS>& points, const std::vector<TFace3DS>& faces,
                  std::optional<std::vector<uint32_t>> words = std::nullopt) {
  TMesh3DS m;
  m.Name = "mesh";
  m.VertArray = points;
  m.VertCount = static_cast<uint16_t>(points.size());
  m.FaceArray = faces;
  m.FaceCount = static_cast<uint16_t>(faces.size());
  if (words) m.SmoothArray = *words;
  return m;
}

// A closed unit box, faces wound outward for release 0.
TMesh3DS Box(std::optional<uint32_t> word) {
  std::vector<TVector3DS> p;
  // The bits of the vertex number are its coordinates: bit 0 is x, bit 1 is y and bit 2 is z, so
  // vertex 5 is (1, 0, 1).
  for (int i = 0; i < 8; ++i)
    p.push_back({static_cast<float>(i & 1), static_cast<float>(i >> 1 & 1),
                 static_cast<float>(i >> 2 & 1)});
  const std::vector<TFace3DS> faces{{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5},
                                    {0, 4, 5}, {0, 5, 1}, {2, 3, 7}, {2, 7, 6},
                                    {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
  if (!word) return MakeMesh(p, faces);
  return MakeMesh(p, faces, std::vector<uint32_t>(faces.size(), *word));
}

// Two triangles sharing the edge 1-2, in different planes so their normals differ.
TMesh3DS Hinge(uint32_t first, uint32_t second) {
  return MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}}, {{0, 1, 2}, {1, 3, 2}},
                  std::vector<uint32_t>{first, second});
}

TMaterialTable OneMaterial() {
  TMaterialTable t;
  t.Add("Default");
  return t;
}

// An ASSERT cannot be used in a function that returns a value, so a missing mesh is recorded as a
// failure and an empty one is handed back.
TRenderMesh Build(const TMesh3DS& m, int32_t release = 0) {
  std::optional<TRenderMesh> r = BuildMesh(release, m, OneMaterial());
  EXPECT_TRUE(r.has_value());
  return r ? *r : TRenderMesh{};
}

// Normals are stored flat, three floats to a vertex.
std::vector<float> NormalAt(const TRenderMesh& r, uint32_t v) {
  return {r.Normals[3 * v], r.Normals[3 * v + 1], r.Normals[3 * v + 2]};
}

std::vector<float> Unit(float x, float y, float z) {
  const float l = std::sqrt(x * x + y * y + z * z);
  return {x / l, y / l, z / l};
}

void ExpectNear(const std::vector<float>& a, const std::vector<float>& b) {
  // Stops before the loop could read past the end of the shorter list.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-5) << "element " << i;
}

using named_case::PrintTo;

// One mesh with the vertex count it must end up with. An empty Indices list means the exact
// corners are not compared, just the counts and positions.
struct TSplitCase {
  const char* Name;
  TMesh3DS Mesh;
  int32_t VertexCount;
  std::vector<uint32_t> Indices;
};

class CornerRules : public ::testing::TestWithParam<TSplitCase> {};

TEST_P(CornerRules, VertexCountAndCorners) {
  const TRenderMesh r = Build(GetParam().Mesh);
  EXPECT_EQ(r.VertexCount, GetParam().VertexCount);
  EXPECT_EQ(r.Vertices.size(), 3u * r.VertexCount);
  EXPECT_EQ(r.Normals.size(), 3u * r.VertexCount);
  ASSERT_EQ(r.Groups.size(), 1u);
  if (!GetParam().Indices.empty()) {
    EXPECT_EQ(r.Groups[0].Indices, GetParam().Indices);
  }
  EXPECT_EQ(r.Groups[0].IndexCount, static_cast<int32_t>(r.Groups[0].Indices.size()));
  // Every corner still names the position the file gave it.
  const TMesh3DS& m = GetParam().Mesh;
  // Corner i belongs to face i / 3 and is its A, B or C by i % 3. That holds because these meshes
  // name no groups, so the single group lists all faces in file order. A copied vertex has a new
  // number, but its position must equal that of the vertex it was copied from.
  for (size_t i = 0; i < r.Groups[0].Indices.size(); ++i) {
    const TFace3DS& f = m.FaceArray[i / 3];
    const uint16_t source = i % 3 == 0 ? f.A : i % 3 == 1 ? f.B : f.C;
    const uint32_t v = r.Groups[0].Indices[i];
    EXPECT_EQ(r.Vertices[3 * v], m.VertArray[source].x);
    EXPECT_EQ(r.Vertices[3 * v + 1], m.VertArray[source].y);
    EXPECT_EQ(r.Vertices[3 * v + 2], m.VertArray[source].z);
  }
}

// With words {1, 2, 2} the first face keeps 0, 1 and 2. The second is in another group, so it gets
// copies 5 and 6 of vertices 0 and 2, but keeps vertex 3, which no face has used yet. The third
// finds copy 5 for vertex 0 and shares vertex 3, which makes 5 + 2 = 7 vertices. An empty list is
// the same as no words.
TMesh3DS Fan(std::vector<uint32_t> words) {
  // Three triangles around vertex 0.
  return MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}},
                  {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}, words);
}

// Two faces share a vertex only if the lowest set bits of their words are equal. 3 and 2 have bit
// 1 in common, but their lowest bits are 1 and 2, so they split; 3 and 1 both have lowest bit 1
// and share. A word of 0 shares with nothing, so a box without groups needs 12 * 3 = 36 vertices.
// The first user of a vertex keeps its number, and copies are appended behind the file's vertices:
// in "OtherGroups" the second face 1, 3, 2 becomes 4, 3, 5.
INSTANTIATE_TEST_SUITE_P(
    Table, CornerRules,
    ::testing::Values(TSplitCase{"BoxFlat", Box(std::nullopt), 36, {}},
                      TSplitCase{"BoxWordZero", Box(0), 36, {}},
                      TSplitCase{"BoxWordOne", Box(1), 8, {}},
                      TSplitCase{"SharedGroup", Hinge(1, 1), 4, {0, 1, 2, 1, 3, 2}},
                      TSplitCase{"OtherGroups", Hinge(1, 2), 6, {0, 1, 2, 4, 3, 5}},
                      TSplitCase{"LowestBitsDiffer", Hinge(3, 2), 6, {0, 1, 2, 4, 3, 5}},
                      TSplitCase{"LowestBitsEqual", Hinge(3, 1), 4, {0, 1, 2, 1, 3, 2}},
                      TSplitCase{"WordZeroFirst", Hinge(0, 4), 6, {0, 1, 2, 4, 3, 5}},
                      TSplitCase{"WordZeroLater", Hinge(4, 0), 6, {0, 1, 2, 4, 3, 5}},
                      // The third face finds the copy the second one made for its group.
                      TSplitCase{
                          "CopyJoinsItsGroup", Fan({1, 2, 2}), 7, {0, 1, 2, 5, 6, 3, 5, 3, 4}},
                      TSplitCase{"FlatFan", Fan({}), 9, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RenderMesh, FlatNormalsAreFaceNormals) {
  const TRenderMesh r = Build(Box(std::nullopt));
  // Normals are looked up through Indices because the copied corners lie behind the eight file
  // vertices, not in corner order.
  const TFaceGroup& g = r.Groups[0];
  // Faces 0 and 1 lie at z = 0 and face -z; faces 2 and 3 at z = 1 face +z.
  for (int corner = 0; corner < 6; ++corner) ExpectNear(NormalAt(r, g.Indices[corner]), {0, 0, -1});
  for (int corner = 6; corner < 12; ++corner) ExpectNear(NormalAt(r, g.Indices[corner]), {0, 0, 1});
}

TEST(RenderMesh, SmoothNormalsWeighFacesByArea) {
  // Vertex 0 is shared by a unit right triangle in z = 0 and one twice as long in x = 0.
  TMesh3DS m = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 2}, {0, 2, 0}},
                        {{0, 1, 2}, {0, 3, 4}}, std::vector<uint32_t>{1, 1});
  // The cross products are summed before being normalised. Their lengths, 1 and 4, stand in the
  // same ratio as the areas 0.5 and 2, so the larger face pulls the normal towards itself.
  // Vertices 1 and 3 each belong to one face and simply take its normal.
  const TRenderMesh r = Build(m);
  EXPECT_EQ(r.VertexCount, 5);
  // (P0 - P1) x (P2 - P1) = (0, 0, -1); (P0 - P3) x (P4 - P3) = (4, 0, 0).
  ExpectNear(NormalAt(r, 0), Unit(4, 0, -1));
  ExpectNear(NormalAt(r, 1), {0, 0, -1});
  ExpectNear(NormalAt(r, 3), {1, 0, 0});
}

TEST(RenderMesh, BoxCornersSmoothAcrossThreeSides) {
  const TRenderMesh r = Build(Box(1));
  // Vertex 0 touches two triangles of each of its three sides: -x, -y and -z equally weighted.
  ExpectNear(NormalAt(r, 0), Unit(-1, -1, -1));
}

TEST(RenderMesh, NewestReleaseTurnsNormals) {
  // Different groups split the hinge, so vertex 0 carries the first face's normal alone. The
  // normal's sign and FacesClockwise both change at release 2, and a change to one calls for the
  // same change to the other.
  const TMesh3DS m = Hinge(1, 2);
  for (int32_t release : {0, 1}) ExpectNear(NormalAt(Build(m, release), 0), {0, 0, -1});
  ExpectNear(NormalAt(Build(m, 2), 0), {0, 0, 1});
  EXPECT_TRUE(FacesClockwise(0));
  EXPECT_TRUE(FacesClockwise(1));
  EXPECT_FALSE(FacesClockwise(2));
}

TEST(RenderMesh, DegenerateFaceKeepsAZeroNormal) {
  // The three points lie on one line, so the cross product is zero. Normalising it would divide by
  // zero, and the NaN that results would fail the comparison.
  const TRenderMesh r = Build(MakeMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1, 2}}));
  ExpectNear(NormalAt(r, 0), {0, 0, 0});
}

// Too few vertices for a triangle are reported by an empty optional, so callers must test the
// result before using it.
TEST(RenderMesh, FewerThanThreeVerticesGiveNothing) {
  EXPECT_FALSE(BuildMesh(0, MakeMesh({{0, 0, 0}, {1, 0, 0}}, {}), OneMaterial()).has_value());
}

TEST(RenderMesh, NameAndVisibility) {
  TMesh3DS m = Hinge(1, 1);
  m.Name = "Lid";
  m.Hidden = 1;
  const TRenderMesh r = Build(m);
  EXPECT_EQ(r.Name, "Lid");
  // The record's Hidden flag is inverted into Visible. ListId starts at 0, which OpenGL never
  // hands out as a display list name.
  EXPECT_EQ(r.Visible, 0);
  EXPECT_EQ(r.ListId, 0);
}

TEST(RenderMesh, TextureCoordinatesFollowCopies) {
  TMesh3DS m = Hinge(1, 2);
  m.TexVertArray = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {0.7f, 0.8f}};
  m.TexVertCount = 4;
  const TRenderMesh r = Build(m);
  // Four file vertices and two copies, with two floats each.
  ASSERT_EQ(r.TexCoords.size(), 12u);
  // Copies 4 and 5 are of vertices 1 and 2.
  EXPECT_FLOAT_EQ(r.TexCoords[8], 0.3f);
  EXPECT_FLOAT_EQ(r.TexCoords[9], 0.4f);
  EXPECT_FLOAT_EQ(r.TexCoords[10], 0.5f);
  EXPECT_FLOAT_EQ(r.TexCoords[11], 0.6f);
  // A file without texture coordinates gives an empty list, not one filled with zeros.
  EXPECT_TRUE(Build(Hinge(1, 2)).TexCoords.empty());
}

TEST(RenderMesh, MissingTextureCoordinatesReadAsZero) {
  TMesh3DS m = Hinge(1, 2);
  m.TexVertArray = {{0.5f, 0.5f}};
  m.TexVertCount = 1;
  const TRenderMesh r = Build(m);
  ASSERT_EQ(r.TexCoords.size(), 12u);
  // Only vertex 0 has coordinates. Vertices 1 to 3 get zeros, and so do copies 4 and 5, since the
  // vertices they come from have none to copy.
  EXPECT_EQ(r.TexCoords, (std::vector<float>{0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(RenderMesh, FacesNamingMissingVerticesAreLeftOut) {
  // With three vertices, 7 is far outside and 3 is just one past the last. One bad corner drops
  // the whole face, and a dropped face must not leave copies behind, so the vertex count stays 3.
  TMesh3DS m = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 7}, {0, 1, 2}, {3, 0, 1}},
                        std::vector<uint32_t>{1, 1, 1});
  const TRenderMesh r = Build(m);
  EXPECT_EQ(r.VertexCount, 3);
  EXPECT_EQ(r.Groups[0].Indices, (std::vector<uint32_t>{0, 1, 2}));
}

TEST(RenderMesh, CornersPassSixteenBits) {
  // 30,000 flat faces on one triangle: all but the first get three copies each.
  TMesh3DS m = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                        std::vector<TFace3DS>(30000, TFace3DS{0, 1, 2, 0}));
  const TRenderMesh r = Build(m);
  // The mesh has no smoothing words, so nothing is shared: 3 + 29999 * 3 = 90000 vertices. That is
  // beyond 65535, so the indices have to be wider than the file's 16-bit vertex numbers.
  EXPECT_EQ(r.VertexCount, 90000);
  const std::vector<uint32_t>& idx = r.Groups[0].Indices;
  ASSERT_EQ(idx.size(), 90000u);
  EXPECT_EQ(idx.back(), 89999u);
  // The last corner is a copy of vertex 2 at (0, 1, 0) and the one before it a copy of vertex 1 at
  // (1, 0, 0). An index cut to 16 bits would miss them.
  EXPECT_FLOAT_EQ(r.Vertices[3 * idx.back() + 1], 1);
  EXPECT_FLOAT_EQ(r.Vertices[3 * idx[idx.size() - 2]], 1);
}

TEST(RenderMesh, GroupsFindMaterialsWithoutCase) {
  TMaterialTable materials;
  // The table sorts its names, so the indices become Brass 0, steel 1 and wood 2, whatever the
  // order of adding.
  materials.Add("wood");
  materials.Add("Brass");
  materials.Add("steel");
  TMesh3DS m = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
                        {{0, 1, 2}, {1, 3, 2}, {0, 3, 1}}, std::vector<uint32_t>{1, 1, 1});
  // Each group gives a material name, a face count and the face numbers. Faces are drawn in the
  // order the group lists them, so "STEEL" puts face 2 before face 0.
  m.GroupArray = {
      {"STEEL", 2, {2, 0}}, {"brass", 1, {1}}, {"glass", 1, {0}}, {"Wood", 3, {9, 1, 1}}};
  m.GroupCount = 4;
  const TRenderMesh r = *BuildMesh(0, m, materials);
  ASSERT_EQ(r.Groups.size(), 4u);
  EXPECT_EQ(r.Groups[0].MaterialIndex, 1);
  EXPECT_EQ(r.Groups[0].Indices, (std::vector<uint32_t>{0, 3, 1, 0, 1, 2}));
  EXPECT_EQ(r.Groups[1].MaterialIndex, 0);
  // An unknown material falls back to the first; a face past the list is skipped, one named
  // twice is drawn twice.
  EXPECT_EQ(r.Groups[2].MaterialIndex, 0);
  EXPECT_EQ(r.Groups[2].IndexCount, 3);
  EXPECT_EQ(r.Groups[3].MaterialIndex, 2);
  EXPECT_EQ(r.Groups[3].Indices, (std::vector<uint32_t>{1, 3, 2, 1, 3, 2}));
  // IndexCount counts the indices really written: three faces are listed, but number 9 does not
  // exist, which leaves 2 * 3.
  EXPECT_EQ(r.Groups[3].IndexCount, 6);
}

} // namespace
