#pragma once
// In-memory models: meshes with materials, smoothing groups and texture coordinates, and a
// keyframer hierarchy, built from simple solids. Models are z-up; faces are counter-clockwise
// seen from outside.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sample_data/image.h"

struct TVec {
  float x = 0, y = 0, z = 0;
};

TVec operator+(TVec a, TVec b);
TVec operator-(TVec a, TVec b);
TVec operator*(TVec a, float s);
TVec Cross(TVec a, TVec b);
float Dot(TVec a, TVec b);

struct TGenMaterial {
  std::string Name;
  TRgba Ambient, Diffuse, Specular{230, 230, 230, 255};
  float Shininess = 0.3f; // fraction, 0..1
  float Transparency = 0; // fraction, 0 = opaque
  int Shading = 3;        // 1 flat, 3 smooth
  bool TwoSided = false;
  std::string Texture; // file name of the texture map, "" for none
};

struct TGenFace {
  uint16_t A = 0, B = 0, C = 0;
  uint32_t Smoothing = 0;
  int Material = 0;
};

struct TGenMesh {
  std::string Name;
  std::vector<TVec> Vertices;
  std::vector<float> TexCoords; // u, v per vertex
  std::vector<TGenFace> Faces;
  TVec Origin; // origin of the local matrix (axes are the identity)
};

// A keyframer mesh node; Parent is an index into the node list or -1. Its first keys lie at
// frame 0.
struct TGenNode {
  std::string Name;
  int Parent = -1;
  TVec Pivot;
  TVec Position;
  float Angle = 0; // rotation key: angle in radians about Axis
  TVec Axis{0, 0, 1};
  TVec Scale{1, 1, 1};
};

inline TGenNode Node(const std::string& name, int parent) {
  TGenNode n;
  n.Name = name;
  n.Parent = parent;
  return n;
}

struct TGenModel {
  std::vector<TGenMaterial> Materials;
  std::vector<TGenMesh> Meshes;
  std::vector<TGenNode> Nodes;
};

// Adds geometry to one mesh (keep no builder across AddMesh, which may move the meshes) with a
// current material, smoothing word and placement (a turn about z by Yaw, then a move by Offset).
class TMeshBuilder {
public:
  explicit TMeshBuilder(TGenMesh& mesh) : Mesh(mesh) {}

  int Material = 0;
  uint32_t Smoothing = 0;
  float Yaw = 0;
  TVec Offset;

  uint16_t Vertex(TVec p, float u, float v);
  // The triangle is turned, if needed, so its front faces outward.
  void Triangle(uint16_t a, uint16_t b, uint16_t c, TVec outward);
  void Quad(TVec p0, TVec p1, TVec p2, TVec p3, TVec outward);
  // An axis-aligned box.
  void Box(TVec lo, TVec hi);
  // A frustum around the z axis through base; r1 == 0 gives a cone.
  void Cylinder(TVec base, float r0, float r1, float height, int segments, bool caps = true);
  // An ellipsoid with radii (rx, ry, rz).
  void Sphere(TVec centre, TVec radii, int segments, int rings);

private:
  TVec Place(TVec p) const;
  TVec Turn(TVec d) const;
  TGenMesh& Mesh;
};

int AddMaterial(TGenModel& model, const std::string& name, TRgba colour,
                const std::string& texture = "", float shininess = 0.3f);
TGenMesh& AddMesh(TGenModel& model, const std::string& name);
