/*
 * Builds the drawable model of each board piece from the height rule of its shape. ShapeSurface
 * gives the surface offset at a point of the cell, and the mesh helpers sample it at the outline's
 * corners, so picture and rule share one formula. BuildPiece picks the materials, then lets Top,
 * Sides and Spikes add triangles through one TMeshBuilder, whose Material and Smoothing apply to
 * what is added next.
 */
#include "tools/sample_data/models_pieces.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Find an entry by its Shape, not by position: Thorn and Bridge come before the halves here but
// after them in the enum, so index 9 is Thorn while HalfDR has the value 9. For world 3, RampL's
// own file is "top3L.kvm".
const TPieceModel kPieceModels[15] = {
    {TPieceShape::Flat, "top.kvm", "top", ".kvm"},
    {TPieceShape::RampL, "topL.kvm", "top", "L.kvm"},
    {TPieceShape::RampR, "topR.kvm", "top", "R.kvm"},
    {TPieceShape::RampU, "topU.kvm", "top", "U.kvm"},
    {TPieceShape::RampD, "topD.kvm", "top", "D.kvm"},
    {TPieceShape::CornerUL, "topUL.kvm", "top", "UL.kvm"},
    {TPieceShape::CornerUR, "topUR.kvm", "top", "UR.kvm"},
    {TPieceShape::CornerDL, "topDL.kvm", "top", "DL.kvm"},
    {TPieceShape::CornerDR, "topDR.kvm", "top", "DR.kvm"},
    {TPieceShape::Thorn, "thorn.kvm", "thorn", ".kvm"},
    {TPieceShape::Bridge, "Bridge.kvm", "Bridge", ".kvm"},
    {TPieceShape::HalfDR, "Top_DR.kvm", "Top", "_DR.kvm"},
    {TPieceShape::HalfDL, "Top_DL.kvm", "Top", "_DL.kvm"},
    {TPieceShape::HalfUL, "Top_UL.kvm", "Top", "_UL.kvm"},
    {TPieceShape::HalfUR, "Top_UR.kvm", "Top", "_UR.kvm"},
};

bool ShapeSurface(TPieceShape shape, float fx, float fz, float& d) {
  // Runs from 0.25 at t = 0 to -0.25 at t = 1, so a ramp drops half a unit across the cell and
  // crosses h in the middle.
  auto slope = [](float t) { return 0.25f - 0.5f * t; };
  switch (shape) {
  case TPieceShape::Flat:
  case TPieceShape::Thorn:
  case TPieceShape::Bridge:
    d = 0;
    return true;
  case TPieceShape::RampL:
    d = slope(fx);
    return true;
  case TPieceShape::RampR:
    d = slope(1 - fx);
    return true;
  case TPieceShape::RampU:
    d = slope(1 - fz);
    return true;
  case TPieceShape::RampD:
    d = slope(fz);
    return true;
  case TPieceShape::CornerUL:
    // The larger term wins, so only the corner where both are 0, here (0, 1), stays at 0.25; the
    // other three corners have a term of 1 and lie at -0.25.
    d = slope(std::max(fx, 1 - fz));
    return true;
  case TPieceShape::CornerUR:
    d = slope(std::max(1 - fx, 1 - fz));
    return true;
  case TPieceShape::CornerDL:
    d = slope(std::max(1 - fx, fz));
    return true;
  case TPieceShape::CornerDR:
    d = slope(std::max(fx, fz));
    return true;
  case TPieceShape::HalfDR:
    d = 0;
    return fz < 1 - fx;
  case TPieceShape::HalfDL:
    d = 0;
    return fx > fz;
  case TPieceShape::HalfUL:
    d = 0;
    return fz > 1 - fx;
  case TPieceShape::HalfUR:
    d = 0;
    return fx < fz;
  }
  return false;
}

namespace {

constexpr float kBottom = -700; // sides reach four units below the top

struct TCorner {
  float fx, fz;
};

TVec Model(TCorner c, float d) {
  return {200 * c.fx, -200 * c.fz, 100 + 200 * d};
}

float SurfaceAt(TPieceShape shape, TCorner c) {
  float d = 0;
  // The result goes unused because two corners of each half lie on its diagonal, where the strict
  // comparison gives false but d has still been set to 0.
  ShapeSurface(shape, c.fx, c.fz, d);
  return d;
}

// The outline of the top, counter-clockwise seen from above (model z up, y = -200 fz).
std::vector<TCorner> Outline(TPieceShape shape) {
  switch (shape) {
  case TPieceShape::HalfDR:
    return {{0, 0}, {0, 1}, {1, 0}};
  case TPieceShape::HalfDL:
    return {{0, 0}, {1, 1}, {1, 0}};
  case TPieceShape::HalfUL:
    return {{1, 0}, {0, 1}, {1, 1}};
  case TPieceShape::HalfUR:
    return {{0, 0}, {0, 1}, {1, 1}};
  default:
    return {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  }
}

// The top's diagonal: a corner slope creases along the diagonal through its high corner.
bool SplitsThroughOrigin(TPieceShape shape) {
  return shape == TPieceShape::CornerUR || shape == TPieceShape::CornerDR;
}

void Top(TMeshBuilder& b, TPieceShape shape) {
  std::vector<TCorner> o = Outline(shape);
  std::vector<uint16_t> v;
  for (TCorner c : o) v.push_back(b.Vertex(Model(c, SurfaceAt(shape, c)), c.fx, c.fz));
  if (o.size() == 3) {
    b.Triangle(v[0], v[1], v[2], {0, 0, 1});
  } else if (SplitsThroughOrigin(shape)) { // diagonal (0,0)-(1,1)
    b.Triangle(v[0], v[1], v[2], {0, 0, 1});
    b.Triangle(v[0], v[2], v[3], {0, 0, 1});
  } else { // diagonal (0,1)-(1,0)
    // For CornerUL this diagonal joins z = 150 and z = 50, giving 100 at the cell's centre as
    // ShapeSurface does; the other one would join 50 and 50 and sink the centre to 50.
    b.Triangle(v[0], v[1], v[3], {0, 0, 1});
    b.Triangle(v[1], v[2], v[3], {0, 0, 1});
  }
}

void Sides(TMeshBuilder& b, TPieceShape shape) {
  std::vector<TCorner> o = Outline(shape);
  TCorner centre{0, 0};
  for (TCorner c : o) centre = {centre.fx + c.fx / o.size(), centre.fz + c.fz / o.size()};
  for (size_t i = 0; i < o.size(); ++i) {
    TCorner p = o[i], q = o[(i + 1) % o.size()];
    // Points from the outline's centroid to the middle of the edge, so it leads away from the
    // piece for each wall; the full cell's first edge gives (-100, 0).
    TVec mid = Model({(p.fx + q.fx) / 2, (p.fz + q.fz) / 2}, 0) - Model(centre, 0);
    TVec top0 = Model(p, SurfaceAt(shape, p)), top1 = Model(q, SurfaceAt(shape, q));
    TVec bot0{top0.x, top0.y, kBottom}, bot1{top1.x, top1.y, kBottom};
    uint16_t a = b.Vertex(top0, 0, 1), c = b.Vertex(top1, 1, 1);
    uint16_t e = b.Vertex(bot1, 1, 0), g = b.Vertex(bot0, 0, 0);
    TVec out{mid.x, mid.y, 0};
    b.Triangle(a, g, e, out);
    b.Triangle(a, e, c, out);
  }
}

void Spikes(TMeshBuilder& b) {
  // Nine spikes at x = 35, 100 and 165, with y the same negated, standing on z = 100 where Thorn's
  // flat surface lies.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) b.Cylinder({35.0f + 65 * i, -35.0f - 65 * j, 100}, 18, 0, 70, 6);
}

} // namespace

TGenModel BuildPiece(TPieceShape shape, bool own) {
  TGenModel model;
  int top = AddMaterial(model, "Top", {200, 200, 200, 255}, own ? "snowtop.bmp" : "top.bmp", 0.1f);
  int side =
      AddMaterial(model, "Side", {160, 140, 120, 255}, own ? "snowside.bmp" : "side.bmp", 0.05f);
  int extra = -1;
  if (shape == TPieceShape::Thorn)
    extra = AddMaterial(model, "Spike", {200, 60, 50, 255}, "thorn.bmp", 0.6f);
  if (shape == TPieceShape::Bridge)
    extra = AddMaterial(model, "Plank", {150, 100, 60, 255}, "bridge.bmp", 0.2f);
  TGenMesh& mesh = AddMesh(model, "Piece");
  TMeshBuilder b(mesh);
  b.Material = shape == TPieceShape::Bridge ? extra : top;
  b.Smoothing = 0;
  Top(b, shape);
  b.Material = shape == TPieceShape::Bridge ? extra : side;
  // The box ends at z = 99, one below the surface that Top has put at 100, so the two faces do not
  // share a plane.
  if (shape == TPieceShape::Bridge) {
    // The deck below the walking surface, the whole cell wide: decks join whichever way a
    // bridge runs; its parapets are kerbs of their own cells.
    b.Box({0, -200, 40}, {200, 0, 99});
  } else {
    Sides(b, shape);
  }
  if (shape == TPieceShape::Thorn) {
    b.Material = extra;
    b.Smoothing = 1;
    Spikes(b);
  }
  return model;
}
