#pragma once
// The engine's plain objects: camera, light and fog, with the operations that push their fields
// into GL. A field written without the matching apply changes nothing in GL.

#include <cstdint>

#include "engine/values.h"

struct TVec3d {
  double x, y, z;
};

// Base of the engine objects (camera, lights, scene, models).
struct TKVOGL_Object {
  TVec4d Position{};
  TVec4d Rotation{}; // x pitch, y yaw, z roll, in radians; w unused
};

struct TKVOGL_Camera : TKVOGL_Object {
  uint8_t Perspective = 0; // 1 perspective, else orthographic
  double Fov = 0;          // vertical, degrees
  double ZNear = 0;
  double ZFar = 0;
  uint8_t LookMode = 0; // 1 along the camera's own angles, else at Target
  TVec3d Target{};
  double Aspect = 0; // width / height of the last ApplyProjection

  // Multiplies the current matrix by the look-at matrix (no identity first).
  void ApplyView() const;
  // Replaces the projection matrix; leaves matrix mode GL_MODELVIEW.
  void ApplyProjection(int32_t width, int32_t height);
};

struct TKVOGL_Light : TKVOGL_Object {
  uint8_t Enabled = 0;
  int32_t LightId = 0; // GL_LIGHT0 + n
  TColor4 Ambient{};
  TColor4 Diffuse{};
  TColor4 Specular{};
  uint8_t Directional = 0; // 1: Position w becomes 0, else 1

  // GL transforms the position by the current modelview matrix.
  void ApplyLight();
};

struct TKVOGL_Fog {
  TColor4 Color{};
  float Start = 0;
  float End = 0;
  uint8_t Enabled = 0;
  uint8_t Mode = 0; // 0 linear, 1 exp, 2 exp2; other values keep GL's mode
  float Density = 0;
  uint8_t NicestHint = 0;
};

void ApplyFog(const TKVOGL_Fog& fog);
