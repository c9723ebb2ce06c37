#pragma once
// Render meshes: a file mesh turned into vertex arrays with per-vertex normals, vertices split
// where faces of different smoothing groups meet, and its faces sorted into material groups.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/model_materials.h"

struct TMesh3DS;

struct TFaceGroup {
  int32_t MaterialIndex = 0; // into the model's material list
  int32_t IndexCount = 0;
  std::vector<uint32_t> Indices; // three per triangle
};

struct TRenderMesh {
  std::string Name;
  int32_t ListId = 0;         // the mesh's display list, 0 until compiled
  int32_t ReversedListId = 0; // its triangles in the opposite order, 0 until compiled
  uint8_t Visible = 1;
  int32_t VertexCount = 0;
  std::vector<float> Vertices;  // x, y, z per vertex
  std::vector<float> Normals;   // x, y, z per vertex, unit length or zero
  std::vector<float> TexCoords; // u, v per vertex; empty when the file has none
  std::vector<TFaceGroup> Groups;
};

// Release 0 and 1 (the two older file releases) face one way, 2 the other.
bool FacesClockwise(int32_t release);

// Nothing for a mesh of fewer than 3 vertices. Faces naming a vertex outside the
// mesh are left out; group entries naming no face are skipped; a group whose material is not
// listed uses material 0; missing texture coordinates read as 0.
// The file mesh is not changed: corners are rewritten in a 32-bit copy.
std::optional<TRenderMesh> BuildMesh(int32_t release, const TMesh3DS& mesh,
                                     const TMaterialTable& materials);
