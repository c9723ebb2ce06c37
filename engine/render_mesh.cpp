/*
 * Turns a file mesh into vertex arrays and index groups. BuildMesh copies positions and texture
 * coordinates, lists each face as three corners, then hands each corner and its face normal to the
 * splitter, which reuses the vertex or appends a copy and returns the index to store. Normals are
 * summed unscaled during this pass and brought to unit length after it. The groups come last
 * because they copy the rewritten corners.
 */
#include "engine/render_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "formats3ds/records3ds.h"

bool FacesClockwise(int32_t release) {
  return release != 2;
}

namespace {

constexpr uint32_t kNoFace = UINT32_MAX;

// Per-vertex working state while the corners are split.
class TVertexSplitter {
public:
  // Both tables are sized from VertexCount, so the mesh must already hold its positions, zeroed
  // normals and texture coordinates.
  explicit TVertexSplitter(TRenderMesh& mesh) : mesh_(mesh), used_(mesh.VertexCount, false) {
    groups_.resize(mesh.VertexCount, EmptyTable());
  }

  // Smoothing rules: a face shares a vertex's normal only with faces whose lowest smoothing
  // bit is the same; word 0 shares with none.
  uint32_t SmoothCorner(uint32_t v, uint32_t word, const float* n) {
    // The first face to arrive takes the original vertex. If its word is 0 the table stays empty,
    // so no later face can join it.
    if (!used_[v]) {
      SetNormal(v, n);
      groups_[v] = EmptyTable();
      if (word != 0) groups_[v][LowBit(word)] = static_cast<int32_t>(v);
      used_[v] = true;
      return v;
    }
    if (word == 0) return Copy(v, n);
    const int bit = LowBit(word);
    // In a mesh of 8 vertices, let faces with words 1, 2 and 3 meet at vertex 5. Word 1 claims 5
    // for bit 0, word 2 finds no entry for bit 1 and gets copy 8, and word 3 has lowest bit 0, so
    // it adds its normal to 5.
    const int32_t e = groups_[v][bit];
    if (e >= 0) {
      AddNormal(static_cast<uint32_t>(e), n);
      return static_cast<uint32_t>(e);
    }
    const uint32_t d = Copy(v, n);
    // Entered under the original vertex, because later faces still arrive with that index and must
    // find the copy through it.
    groups_[v][bit] = static_cast<int32_t>(d);
    groups_[d][bit] = static_cast<int32_t>(d);
    return d;
  }

  // Flat shading: every face but the first at a vertex gets its own copy.
  uint32_t FlatCorner(uint32_t v, const float* n) {
    if (used_[v]) return Copy(v, n);
    SetNormal(v, n);
    used_[v] = true;
    return v;
  }

private:
  static std::array<int32_t, 32> EmptyTable() {
    std::array<int32_t, 32> t;
    t.fill(-1);
    return t;
  }
  static int LowBit(uint32_t word) { return __builtin_ctz(word); }

  void SetNormal(uint32_t v, const float* n) {
    for (int k = 0; k < 3; ++k) mesh_.Normals[3 * v + k] = n[k];
  }
  void AddNormal(uint32_t v, const float* n) {
    for (int k = 0; k < 3; ++k) mesh_.Normals[3 * v + k] += n[k];
  }

  // A copy of v's position and texture coordinate, used, with normal n.
  uint32_t Copy(uint32_t v, const float* n) {
    // The new index is the old count, so copies go at the end and existing indices stay valid. The
    // values are read into locals before inserting, since growth may move the storage p points
    // into.
    const uint32_t d = static_cast<uint32_t>(mesh_.VertexCount);
    const float* p = &mesh_.Vertices[3 * v];
    const float position[3] = {p[0], p[1], p[2]};
    mesh_.Vertices.insert(mesh_.Vertices.end(), position, position + 3);
    mesh_.Normals.insert(mesh_.Normals.end(), n, n + 3);
    if (!mesh_.TexCoords.empty()) {
      const float uv[2] = {mesh_.TexCoords[2 * v], mesh_.TexCoords[2 * v + 1]};
      mesh_.TexCoords.insert(mesh_.TexCoords.end(), uv, uv + 2);
    }
    groups_.push_back(EmptyTable());
    used_.push_back(true);
    ++mesh_.VertexCount;
    return d;
  }

  TRenderMesh& mesh_;
  std::vector<bool> used_;
  // Per vertex and smoothing bit, the index of the vertex that gathers that group's normal, or -1.
  std::vector<std::array<int32_t, 32>> groups_;
};

// Cross product of the two edges leaving the middle corner, not normalised: its length is twice
// the triangle's area, so larger faces weigh more in a shared normal. Corners (1,0,0), (0,0,0),
// (0,1,0) give (0,0,1) when clockwise is true and (0,0,-1) otherwise.
void FaceNormal(const std::vector<float>& p, const uint32_t* corner, bool clockwise, float* n) {
  const float* a = &p[3 * corner[0]];
  const float* b = &p[3 * corner[1]];
  const float* c = &p[3 * corner[2]];
  float u[3], w[3];
  for (int k = 0; k < 3; ++k) {
    u[k] = a[k] - b[k];
    w[k] = c[k] - b[k];
  }
  if (!clockwise) std::swap(u, w);
  n[0] = u[1] * w[2] - u[2] * w[1];
  n[1] = u[2] * w[0] - u[0] * w[2];
  n[2] = u[0] * w[1] - u[1] * w[0];
}

void Normalise(std::vector<float>& normals) {
  for (size_t i = 0; i + 2 < normals.size(); i += 3) {
    float* n = &normals[i];
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Vertices without a face, or with only zero-area faces, keep a zero normal instead of being
    // divided by zero.
    if (len == 0) continue;
    for (int k = 0; k < 3; ++k) n[k] /= len;
  }
}

void AppendFace(TFaceGroup& group, const std::vector<uint32_t>& corners, size_t face) {
  if (corners[3 * face] == kNoFace) return;
  group.Indices.insert(group.Indices.end(), corners.begin() + 3 * face,
                       corners.begin() + 3 * face + 3);
}

// Without material groups, one group on material 0 takes all usable faces. Otherwise a face listed
// in no group gets no indices, and one listed twice is added twice. Groups left empty are kept
// with a count of 0.
void BuildGroups(const TMesh3DS& mesh, const TMaterialTable& materials,
                 const std::vector<uint32_t>& corners, TRenderMesh& out) {
  const size_t faces = corners.size() / 3;
  if (mesh.GroupArray.empty()) {
    TFaceGroup all;
    for (size_t f = 0; f < faces; ++f) AppendFace(all, corners, f);
    out.Groups.push_back(std::move(all));
  }
  for (const TObjMat3DS& source : mesh.GroupArray) {
    TFaceGroup group;
    group.MaterialIndex = std::max(materials.IndexOf(source.MaterialName), 0);
    for (uint16_t f : source.GroupFaces)
      if (f < faces) AppendFace(group, corners, f);
    out.Groups.push_back(std::move(group));
  }
  for (TFaceGroup& g : out.Groups) g.IndexCount = static_cast<int32_t>(g.Indices.size());
}

} // namespace

std::optional<TRenderMesh> BuildMesh(int32_t release, const TMesh3DS& mesh,
                                     const TMaterialTable& materials) {
  const size_t vertCount = mesh.VertArray.size();
  if (vertCount < 3) return std::nullopt;
  TRenderMesh out;
  out.Name = mesh.Name;
  out.Visible = mesh.Hidden ? 0 : 1;
  out.VertexCount = static_cast<int32_t>(vertCount);
  for (const TVector3DS& v : mesh.VertArray)
    out.Vertices.insert(out.Vertices.end(), {v.x, v.y, v.z});
  out.Normals.assign(3 * vertCount, 0);
  if (!mesh.TexVertArray.empty()) {
    out.TexCoords.assign(2 * vertCount, 0);
    for (size_t i = 0; i < std::min(vertCount, mesh.TexVertArray.size()); ++i) {
      out.TexCoords[2 * i] = mesh.TexVertArray[i].u;
      out.TexCoords[2 * i + 1] = mesh.TexVertArray[i].v;
    }
  }

  // The corners, rewritten as vertices split; a face naming a missing vertex is marked unused.
  std::vector<uint32_t> corners;
  // One triple per file face, even for an unusable one, so that position / 3 is still the face
  // number used by SmoothArray and GroupFaces.
  corners.reserve(3 * mesh.FaceArray.size());
  for (const TFace3DS& f : mesh.FaceArray) {
    if (f.A < vertCount && f.B < vertCount && f.C < vertCount)
      corners.insert(corners.end(), {f.A, f.B, f.C});
    else
      corners.insert(corners.end(), {kNoFace, kNoFace, kNoFace});
  }

  const bool clockwise = FacesClockwise(release);
  const bool smoothed = !mesh.SmoothArray.empty();
  TVertexSplitter splitter(out);
  for (size_t face = 0; face < corners.size() / 3; ++face) {
    uint32_t* corner = &corners[3 * face];
    if (corner[0] == kNoFace) continue;
    float n[3];
    // Taken before the corners are rewritten, so all three share one normal.
    FaceNormal(out.Vertices, corner, clockwise, n);
    // A smoothing list shorter than the face list reads as 0 for the rest, which leaves those
    // faces unshared.
    const uint32_t word = face < mesh.SmoothArray.size() ? mesh.SmoothArray[face] : 0;
    for (int k = 0; k < 3; ++k)
      corner[k] =
          smoothed ? splitter.SmoothCorner(corner[k], word, n) : splitter.FlatCorner(corner[k], n);
  }
  Normalise(out.Normals);
  BuildGroups(mesh, materials, corners, out);
  return out;
}
