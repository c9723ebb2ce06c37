#pragma once
// Textured quads: the base quads in view coordinates and the arithmetic of the screen-space
// quads, which map a screen rectangle (y down) onto the plane z = -1 of the 90-degree view:
// screen x -> aspect * (2x / W - 1), screen y -> -(2y / H - 1). Texture (0, 0) lands at the
// rectangle's bottom left. The vertex arithmetic is GL-free; the Draw functions send it.

#include <array>
#include <cstdint>

struct TQuadVertex {
  float s, t;    // texture coordinate
  float x, y, z; // vertex
};
using TQuadVertices = std::array<TQuadVertex, 4>;

struct TQuadCorners {
  double x1, y1, x2, y2;
};

struct TPixelRect {
  int32_t Left, Top, Right, Bottom;
};

// (s1, t1) at (x1, y1), (s2, t1) at (x2, y1), (s2, t2) at (x2, y2), (s1, t2) at (x1, y2).
TQuadVertices QuadVertices(const TQuadCorners& c, double z, double s1, double t1, double s2,
                           double t2);

// A screen rectangle of a reference size (refWidth x refHeight): x1 from Left, y1 from Bottom,
// x2 from Right, y2 from Top.
TQuadCorners ScreenQuadCorners(double left, double top, double right, double bottom,
                               double refWidth, double refHeight, double aspect);

// One glBegin(GL_QUADS) ... glEnd.
void SendQuad(const TQuadVertices& v);

void DrawQuad(double x1, double y1, double x2, double y2);
void DrawQuadTex(double x1, double y1, double x2, double y2, double s1, double t1, double s2,
                 double t2);
// Texture 0.01 .. 0.99: keeps the border texels off the edges.
void DrawQuadInset(double x1, double y1, double x2, double y2);
void DrawQuadZ0(double x1, double y1, double x2, double y2);
void DrawQuadTexZ0(double x1, double y1, double x2, double y2, double s1, double t1, double s2,
                   double t2);
