/*
 * Builds four textured vertices from a rectangle and sends them in immediate mode. The scene
 * methods first map a y-down screen rectangle onto the plane z = -1 through ScreenQuadCorners,
 * differing only in the reference size and texture range. The free Draw functions take view
 * coordinates directly. Texture, colour and modelview are whatever the caller has set.
 */
#include "engine/screen_quads.h"

#include <GL/gl.h>

#include "engine/scene.h"

TQuadVertices QuadVertices(const TQuadCorners& c, double z, double s1, double t1, double s2,
                           double t2) {
  auto f = [](double v) { return static_cast<float>(v); };
  // The corners run round the outline, as GL_QUADS expects; a zigzag order would fold the quad.
  return {{{f(s1), f(t1), f(c.x1), f(c.y1), f(z)},
           {f(s2), f(t1), f(c.x2), f(c.y1), f(z)},
           {f(s2), f(t2), f(c.x2), f(c.y2), f(z)},
           {f(s1), f(t2), f(c.x1), f(c.y2), f(z)}}};
}

// With 800 x 600 and aspect 4/3, the rectangle (200, 150, 400, 300) gives x from -0.667 to 0 and y
// from 0 to 0.5. Nothing is clamped, so rectangles beyond the screen map beyond its edges.
TQuadCorners ScreenQuadCorners(double left, double top, double right, double bottom,
                               double refWidth, double refHeight, double aspect) {
  auto sx = [&](double x) { return aspect * (2 * x / refWidth - 1); };
  auto sy = [&](double y) { return -(2 * y / refHeight - 1); };
  return {sx(left), sy(bottom), sx(right), sy(top)};
}

void SendQuad(const TQuadVertices& v) {
  glBegin(GL_QUADS);
  for (const TQuadVertex& p : v) {
    // The texture coordinate goes first because glVertex takes the one current at that moment.
    glTexCoord2f(p.s, p.t);
    glVertex3f(p.x, p.y, p.z);
  }
  glEnd();
}

void DrawQuad(double x1, double y1, double x2, double y2) {
  SendQuad(QuadVertices({x1, y1, x2, y2}, -1, 0, 0, 1, 1));
}

void DrawQuadTex(double x1, double y1, double x2, double y2, double s1, double t1, double s2,
                 double t2) {
  SendQuad(QuadVertices({x1, y1, x2, y2}, -1, s1, t1, s2, t2));
}

void DrawQuadInset(double x1, double y1, double x2, double y2) {
  // On a texture 64 texels wide this trims 0.64 of a texel from each side, on one 256 wide 2.56.
  SendQuad(QuadVertices({x1, y1, x2, y2}, -1, 0.01, 0.01, 0.99, 0.99));
}

// At z = 0 the quad lies in the eye's own plane, so under a perspective view the modelview must
// move it forward to be seen.
void DrawQuadZ0(double x1, double y1, double x2, double y2) {
  SendQuad(QuadVertices({x1, y1, x2, y2}, 0, 0, 0, 1, 1));
}

void DrawQuadTexZ0(double x1, double y1, double x2, double y2, double s1, double t1, double s2,
                   double t2) {
  SendQuad(QuadVertices({x1, y1, x2, y2}, 0, s1, t1, s2, t2));
}

// Screen-space quads of the scene.

void TKVOGL_Scene::DrawQuadPixels(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
  // Divides by Width and Height, so InitGL must have set them.
  const TQuadCorners c = ScreenQuadCorners(left, top, right, bottom, Width, Height, Aspect);
  DrawQuad(c.x1, c.y1, c.x2, c.y2);
}

void TKVOGL_Scene::DrawQuadPixelsTex(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                     double s1, double t1, double s2, double t2) const {
  SendQuad(PixelQuadVertices({left, top, right, bottom}, s1, t1, s2, t2));
}

TQuadVertices TKVOGL_Scene::PixelQuadVertices(const TPixelRect& r, double s1, double t1, double s2,
                                              double t2) const {
  return QuadVertices(ScreenQuadCorners(r.Left, r.Top, r.Right, r.Bottom, Width, Height, Aspect),
                      -1, s1, t1, s2, t2);
}

void TKVOGL_Scene::DrawQuadPercent(double left, double top, double right, double bottom) const {
  const TQuadCorners c = ScreenQuadCorners(left, top, right, bottom, 100, 100, Aspect);
  DrawQuad(c.x1, c.y1, c.x2, c.y2);
}

void TKVOGL_Scene::DrawQuad800(double left, double top, double right, double bottom) const {
  // The virtual screen is stretched to fill the picture: at 1920 x 1080 one unit is 2.4 pixels
  // wide but 1.8 high.
  const TQuadCorners c = ScreenQuadCorners(left, top, right, bottom, 800, 600, Aspect);
  DrawQuad(c.x1, c.y1, c.x2, c.y2);
}

void TKVOGL_Scene::DrawQuad800Inset(double left, double top, double right, double bottom) const {
  const TQuadCorners c = ScreenQuadCorners(left, top, right, bottom, 800, 600, Aspect);
  DrawQuadInset(c.x1, c.y1, c.x2, c.y2);
}
