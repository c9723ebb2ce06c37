/*
 * Turns simple solids into indexed triangles stored in a TGenMesh. The shape methods hand
 * positions to Vertex, which places and stores them, then pass the returned indices to Triangle,
 * which settles the winding and stamps the current material and smoothing word on the face. Those
 * settings and the placement therefore affect only geometry added after they are set. The
 * functions at the end append materials and meshes to a model.
 */
#include "tools/sample_data/mesh.h"

#include <algorithm>
#include <cmath>

TVec operator+(TVec a, TVec b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
TVec operator-(TVec a, TVec b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
TVec operator*(TVec a, float s) {
  return {a.x * s, a.y * s, a.z * s};
}
TVec Cross(TVec a, TVec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(TVec a, TVec b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

namespace {
constexpr float kPi = 3.14159265358979f;
}

TVec TMeshBuilder::Turn(TVec d) const {
  float c = std::cos(Yaw), s = std::sin(Yaw);
  return {d.x * c - d.y * s, d.x * s + d.y * c, d.z};
}

// The turn comes first and Offset is added afterwards, so Offset itself is not rotated by Yaw.
TVec TMeshBuilder::Place(TVec p) const {
  return Turn(p) + Offset;
}

// Positions and texture coordinates grow together, which keeps exactly two floats per vertex. The
// index has 16 bits, so a mesh must stay within 65536 vertices.
uint16_t TMeshBuilder::Vertex(TVec p, float u, float v) {
  Mesh.Vertices.push_back(Place(p));
  Mesh.TexCoords.push_back(u);
  Mesh.TexCoords.push_back(v);
  return uint16_t(Mesh.Vertices.size() - 1);
}

// Only the sign of outward against the normal counts, so it needs no unit length; it is turned by
// Yaw because the stored vertices already are. Corners (0,0,0), (1,0,0), (0,1,0) have the normal
// (0,0,1), so an outward of (0,0,-1) gives -1 and swaps b and c.
void TMeshBuilder::Triangle(uint16_t a, uint16_t b, uint16_t c, TVec outward) {
  const TVec& pa = Mesh.Vertices[a];
  TVec n = Cross(Mesh.Vertices[b] - pa, Mesh.Vertices[c] - pa);
  if (Dot(n, Turn(outward)) < 0) std::swap(b, c);
  Mesh.Faces.push_back({a, b, c, Smoothing, Material});
}

// The corners must run around the outline, as both triangles share the p0 to p2 diagonal.
void TMeshBuilder::Quad(TVec p0, TVec p1, TVec p2, TVec p3, TVec outward) {
  uint16_t a = Vertex(p0, 0, 0), b = Vertex(p1, 1, 0), c = Vertex(p2, 1, 1), d = Vertex(p3, 0, 1);
  Triangle(a, b, c, outward);
  Triangle(a, c, d, outward);
}

void TMeshBuilder::Box(TVec lo, TVec hi) {
  TVec p[8];
  // Bits 0, 1 and 2 of i pick hi for x, y and z: p[5] is {hi.x, lo.y, hi.z}.
  for (int i = 0; i < 8; ++i)
    p[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
  Quad(p[0], p[1], p[3], p[2], {0, 0, -1});
  Quad(p[4], p[5], p[7], p[6], {0, 0, 1});
  Quad(p[0], p[1], p[5], p[4], {0, -1, 0});
  Quad(p[2], p[3], p[7], p[6], {0, 1, 0});
  Quad(p[0], p[2], p[6], p[4], {-1, 0, 0});
  Quad(p[1], p[3], p[7], p[5], {1, 0, 0});
}

void TMeshBuilder::Cylinder(TVec base, float r0, float r1, float height, int segments, bool caps) {
  uint32_t sideSmoothing = Smoothing;
  std::vector<uint16_t> bottom, top;
  // The extra last column repeats the first position with u = 1, so the texture does not run
  // backwards across the seam.
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * kPi * i / segments;
    TVec dir{std::cos(a), std::sin(a), 0};
    bottom.push_back(Vertex(base + dir * r0, float(i) / segments, 0));
    top.push_back(Vertex(base + dir * r1 + TVec{0, 0, height}, float(i) / segments, 1));
  }
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * (i + 0.5f) / segments;
    // The normal tilts up as the radius shrinks: 70 to 55 over a height of 40 gives z = 0.375.
    TVec out{std::cos(a), std::sin(a), (r0 - r1) / std::max(1e-3f, height)};
    Triangle(bottom[i], bottom[i + 1], top[i + 1], out);
    // At r1 == 0 the top ring is a single point and this triangle would have no area.
    if (r1 > 0) Triangle(bottom[i], top[i + 1], top[i], out);
  }
  if (!caps) return;
  Smoothing = 0;
  uint16_t cb = Vertex(base, 0.5f, 0.5f);
  for (int i = 0; i < segments; ++i) Triangle(cb, bottom[i], bottom[i + 1], {0, 0, -1});
  if (r1 > 0) {
    uint16_t ct = Vertex(base + TVec{0, 0, height}, 0.5f, 0.5f);
    for (int i = 0; i < segments; ++i) Triangle(ct, top[i], top[i + 1], {0, 0, 1});
  }
  Smoothing = sideSmoothing;
}

void TMeshBuilder::Sphere(TVec centre, TVec radii, int segments, int rings) {
  std::vector<uint16_t> grid;
  for (int r = 0; r <= rings; ++r) {
    float phi = kPi * r / rings; // 0 at the top
    for (int s = 0; s <= segments; ++s) {
      float theta = 2 * kPi * s / segments;
      TVec d{std::sin(phi) * std::cos(theta), std::sin(phi) * std::sin(theta), std::cos(phi)};
      grid.push_back(Vertex(centre + TVec{d.x * radii.x, d.y * radii.y, d.z * radii.z},
                            float(s) / segments, 1 - float(r) / rings));
    }
  }
  auto at = [&](int r, int s) { return grid[size_t(r) * (segments + 1) + s]; };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      float phi = kPi * (r + 0.5f) / rings, theta = 2 * kPi * (s + 0.5f) / segments;
      TVec out{std::sin(phi) * std::cos(theta), std::sin(phi) * std::sin(theta), std::cos(phi)};
      // Rows at the poles collapse to one triangle per segment, so 14 segments and 8 rings give
      // 196 faces.
      if (r > 0) Triangle(at(r, s), at(r + 1, s), at(r, s + 1), out);
      if (r < rings - 1) Triangle(at(r, s + 1), at(r + 1, s), at(r + 1, s + 1), out);
    }
}

int AddMaterial(TGenModel& model, const std::string& name, TRgba colour, const std::string& texture,
                float shininess) {
  TGenMaterial m;
  m.Name = name;
  m.Diffuse = colour;
  // The game lowers every ambient by 0.5 to 0.9 when it loads a model: a white ambient leaves
  // the models a little light of their own instead of a negative one that blackens them.
  m.Ambient = {255, 255, 255, 255};
  m.Texture = texture;
  m.Shininess = shininess;
  model.Materials.push_back(m);
  return int(model.Materials.size() - 1);
}

TGenMesh& AddMesh(TGenModel& model, const std::string& name) {
  model.Meshes.push_back({});
  model.Meshes.back().Name = name;
  return model.Meshes.back();
}
