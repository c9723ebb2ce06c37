#pragma once
// Where each mesh of a model is drawn: the keyframer's frame-0 pose turned into a plain list of
// mesh calls, each with the matrix it is drawn under. No GL here.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render_mesh.h"

struct TKFMesh3DS;
struct TRotation3DS;
struct TVector3DS;

// Row-major, element [4 r + c]; points are row vectors (p' = p M), translation in 12, 13, 14.
// Handed to glMultMatrixf as stored.
using TMatrix4 = std::array<float, 16>;

TMatrix4 IdentityMatrix();
TMatrix4 MultiplyMatrix(const TMatrix4& a, const TMatrix4& b);
// By cofactors; a determinant of 0 gives the identity.
TMatrix4 InvertMatrix(const TMatrix4& m);
TMatrix4 ScaleMatrix(const TVector3DS& s);
// Angle in radians about the normalised axis; a zero axis gives the identity.
TMatrix4 RotationMatrix(const TRotation3DS& r);
// x axis, y axis, z axis, origin as rows 0..3.
TMatrix4 LocalMatrixOf(const std::array<float, 12>& local);

// A file mesh's name and local matrix, for the meshes that nodes name.
struct TMeshPlacement {
  std::string Name;
  std::array<float, 12> LocalMatrix{};
};

// One mesh call of the model list.
struct TMeshCall {
  int32_t MeshIndex = 0;
  bool Placed = false; // drawn under Matrix; else with no transformation of its own
  TMatrix4 Matrix{};
};

// The render mesh a node draws: its name up to the first "." against each mesh name; -1: none.
int32_t FindMeshIndex(const std::vector<TRenderMesh>& meshes, std::string_view nodeName);
// The first node whose full name equals name; -1: none.
int32_t FindKeyframeNode(const std::vector<const TKFMesh3DS*>& nodes, std::string_view name);
// The inverted local matrix of the file mesh of that full name; identity when there is none.
TMatrix4 GetMeshMatrix(const std::vector<TMeshPlacement>& placements, std::string_view nodeName);
// Node `node`'s matrix: inverted local matrix less the pivot, then the frame-0 keys of the node
// and of each ancestor. A parent chain leading back to a node already met ends there.
TMatrix4 NodeMatrix(const std::vector<const TKFMesh3DS*>& nodes, int32_t node,
                    const std::vector<TMeshPlacement>& placements);

// The calls of the model list in order. Without nodes every visible mesh once; with nodes one
// call per node naming a visible mesh, placed when the node has a parent node.
std::vector<TMeshCall> PlanModelList(const std::vector<TRenderMesh>& meshes,
                                     const std::vector<const TKFMesh3DS*>& nodes,
                                     const std::vector<TMeshPlacement>& placements);
