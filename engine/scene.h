#pragma once
// The game's one OpenGL scene for the whole run: the window's GL context, a camera, two lights
// and the fog, plus the screen-space quads and bitmap text drawn through it.

#include <cstdint>
#include <string_view>

#include "engine/camera_light_fog.h"
#include "engine/screen_quads.h"

struct TGameWindow;

struct TKVOGL_Scene : TKVOGL_Object {
  const TGameWindow* Window = nullptr;
  TKVOGL_Camera Camera;
  TKVOGL_Light Light0;
  TKVOGL_Light Light1;
  TKVOGL_Fog Fog;
  int32_t Width = 0; // the picture's size in pixels (the window's, or its own buffer's)
  int32_t Height = 0;
  double Aspect = 0; // Width / Height, fixed by InitGL

  // Makes the window's context current and sets the scene up: viewport, depth test, a 90-degree
  // camera, both lights, fog off, texture cache cleared. False when there is no GL context.
  bool InitGL(const TGameWindow& window, double zNear, double zFar);
  // Projection identity, viewport at (0, 0), matrix mode modelview.
  void SetViewport(int32_t width, int32_t height);
  // 0 swaps at once, 1 waits for the retrace; other modes do nothing.
  void SetVSync(uint8_t mode);
  void SwapBuffers() const;
  // The drawn point under a picture pixel (origin top left) in the current modelview's
  // coordinates; where nothing was drawn, or outside the viewport, a point on the far plane;
  // (0, 0, 0, 1) when the matrices cannot be inverted.
  TVec4d ScreenToWorld(int32_t x, int32_t y) const;

  // Screen-space quads: pixels of the picture, percent of the screen, a virtual 800 x 600.
  void DrawQuadPixels(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
  void DrawQuadPixelsTex(int32_t left, int32_t top, int32_t right, int32_t bottom, double s1,
                         double t1, double s2, double t2) const;
  TQuadVertices PixelQuadVertices(const TPixelRect& rect, double s1, double t1, double s2,
                                  double t2) const;
  void DrawQuadPercent(double left, double top, double right, double bottom) const;
  void DrawQuad800(double left, double top, double right, double bottom) const;
  void DrawQuad800Inset(double left, double top, double right, double bottom) const;

  // Text from the bound font sheet; rect is the first character's, spacing the gap between
  // characters (negative overlaps them).
  void DrawText(const TPixelRect& rect, std::string_view text, int32_t spacing) const;
};
