/*
 * Works out which mesh lists the model list calls and with what matrix. PlanModelList walks the
 * keyframer nodes, finds each one's mesh by name and asks NodeMatrix for the pose of nodes that
 * have a parent. Matrices hold their translation in elements 12 to 14, the layout glMultMatrixf
 * reads, and MultiplyMatrix(m, x) applies m to a point first and x second.
 */
#include "engine/model_pose.h"

#include <cmath>

#include "engine/texture_cache.h"
#include "formats3ds/records3ds.h"

TMatrix4 IdentityMatrix() {
  return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Multiplies rows of a by columns of b. Since GL reads the same array by columns, the result moves
// a point by a and then by b; swapping the arguments changes the pose.
TMatrix4 MultiplyMatrix(const TMatrix4& a, const TMatrix4& b) {
  TMatrix4 p{};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[4 * r + k] * b[4 * k + c];
      p[4 * r + c] = sum;
    }
  return p;
}

// Builds the matrix of cofactors and divides it by the determinant. For a scale of (2, 1, 1),
// inv[0] starts as 1 and det is 2, so inv[0] ends as 0.5, while inv[5] is 2 / 2 = 1.
TMatrix4 InvertMatrix(const TMatrix4& m) {
  TMatrix4 inv;
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
           m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
            m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
           m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  // A matrix without an inverse gives the identity instead of a division by zero.
  if (det == 0) return IdentityMatrix();
  for (float& v : inv) v /= det;
  return inv;
}

TMatrix4 ScaleMatrix(const TVector3DS& s) {
  return {s.x, 0, 0, 0, 0, s.y, 0, 0, 0, 0, s.z, 0, 0, 0, 0, 1};
}

// The angle is in radians and the axis may have any length but 0, which gives no rotation. A
// quarter turn about z has c = 0 and s = 1, so element 1 is -1 and the point (1, 0, 0) goes to (0,
// -1, 0): positive angles turn clockwise when seen from the tip of the axis.
TMatrix4 RotationMatrix(const TRotation3DS& r) {
  const float len = std::sqrt(r.X * r.X + r.Y * r.Y + r.Z * r.Z);
  if (len == 0) return IdentityMatrix();
  const float x = r.X / len, y = r.Y / len, z = r.Z / len;
  const float c = std::cos(r.Angle), s = std::sin(r.Angle), t = 1 - c;
  return {t * x * x + c,
          t * x * y - s * z,
          t * x * z + s * y,
          0,
          t * x * y + s * z,
          t * y * y + c,
          t * y * z - s * x,
          0,
          t * x * z - s * y,
          t * y * z + s * x,
          t * z * z + c,
          0,
          0,
          0,
          0,
          1};
}

// Widens four triples to rows of four; the last triple is the translation and lands in elements 12
// to 14.
TMatrix4 LocalMatrixOf(const std::array<float, 12>& l) {
  return {l[0], l[1], l[2], 0, l[3], l[4], l[5], 0, l[6], l[7], l[8], 0, l[9], l[10], l[11], 1};
}

// Only the part of the node name before its first dot is compared, so nodes "Wheel.1" and
// "Wheel.2" both find mesh "Wheel". The first match wins.
int32_t FindMeshIndex(const std::vector<TRenderMesh>& meshes, std::string_view nodeName) {
  const std::string_view name = nodeName.substr(0, nodeName.find('.'));
  for (size_t i = 0; i < meshes.size(); ++i)
    if (SameNameIgnoreCase(meshes[i].Name, name)) return static_cast<int32_t>(i);
  return -1;
}

int32_t FindKeyframeNode(const std::vector<const TKFMesh3DS*>& nodes, std::string_view name) {
  if (name.empty()) return -1; // a root node
  for (size_t i = 0; i < nodes.size(); ++i)
    if (SameNameIgnoreCase(nodes[i]->Name, name)) return static_cast<int32_t>(i);
  return -1;
}

// The inverse undoes the mesh's own local matrix. Unlike FindMeshIndex, this compares the whole
// node name, dot included; without a match nothing is undone.
TMatrix4 GetMeshMatrix(const std::vector<TMeshPlacement>& placements, std::string_view nodeName) {
  for (const TMeshPlacement& p : placements)
    if (SameNameIgnoreCase(p.Name, nodeName)) return InvertMatrix(LocalMatrixOf(p.LocalMatrix));
  return IdentityMatrix();
}

namespace {

// The first key of a track counts when it lies at frame 0.
template <class Values>
bool FirstKeyAtZero(int32_t count, const std::vector<TKeyHeader3DS>& keys, const Values& values) {
  // Count, headers and values are checked separately, so callers can read element 0 of each. A
  // first key at frame 5 is passed over, not interpolated.
  return count > 0 && !keys.empty() && !values.empty() && keys[0].Frame == 0;
}

// Scale, then rotation, then position: each step acts on the result of the one before, so the
// order is part of the pose. Adding to elements 12 to 14 is a translation applied last.
void ApplyFrameZeroKeys(const TKFMesh3DS& n, TMatrix4& m) {
  if (FirstKeyAtZero(n.ScaleKeyCount, n.ScaleKeys, n.Scales))
    m = MultiplyMatrix(m, ScaleMatrix(n.Scales[0]));
  if (FirstKeyAtZero(n.RotKeyCount, n.RotKeys, n.Rotations))
    m = MultiplyMatrix(m, RotationMatrix(n.Rotations[0]));
  if (FirstKeyAtZero(n.PosKeyCount, n.PosKeys, n.Positions)) {
    m[12] += n.Positions[0].x;
    m[13] += n.Positions[0].y;
    m[14] += n.Positions[0].z;
  }
}

} // namespace

// Starts from the inverse local matrix, moves the pivot to the origin, then applies the node's own
// keys and those of each ancestor up to the root. Only the node's own pivot is subtracted. The
// node index must be valid.
TMatrix4 NodeMatrix(const std::vector<const TKFMesh3DS*>& nodes, int32_t node,
                    const std::vector<TMeshPlacement>& placements) {
  const TKFMesh3DS& n = *nodes[node];
  TMatrix4 m = GetMeshMatrix(placements, n.Name);
  m[12] -= n.Pivot.x;
  m[13] -= n.Pivot.y;
  m[14] -= n.Pivot.z;
  // Parents are found by name, so the chain can loop, as when A names B and B names A. Each node
  // is applied once and the walk ends at the first one met again.
  std::vector<bool> met(nodes.size(), false);
  for (int32_t k = node; k >= 0 && !met[k]; k = FindKeyframeNode(nodes, nodes[k]->Parent)) {
    met[k] = true;
    ApplyFrameZeroKeys(*nodes[k], m);
  }
  return m;
}

std::vector<TMeshCall> PlanModelList(const std::vector<TRenderMesh>& meshes,
                                     const std::vector<const TKFMesh3DS*>& nodes,
                                     const std::vector<TMeshPlacement>& placements) {
  std::vector<TMeshCall> calls;
  // Without keyframer nodes, each visible mesh is drawn once with its vertices as they are.
  if (nodes.empty()) {
    for (size_t i = 0; i < meshes.size(); ++i)
      if (meshes[i].Visible) calls.push_back({static_cast<int32_t>(i), false, IdentityMatrix()});
    return calls;
  }
  // One call per node: a mesh is drawn once for each node that names it, and not at all if no node
  // does.
  for (size_t k = 0; k < nodes.size(); ++k) {
    const int32_t mesh = FindMeshIndex(meshes, nodes[k]->Name);
    if (mesh < 0 || !meshes[mesh].Visible) continue;
    // A node whose parent is empty or not found draws its mesh unplaced, without its own keys. Its
    // children still apply those keys through NodeMatrix.
    if (FindKeyframeNode(nodes, nodes[k]->Parent) < 0)
      calls.push_back({mesh, false, IdentityMatrix()});
    else
      calls.push_back({mesh, true, NodeMatrix(nodes, static_cast<int32_t>(k), placements)});
  }
  return calls;
}
