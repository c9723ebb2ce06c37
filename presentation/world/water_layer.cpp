// The water surface as the game sees it: the lattice drawn around the camera, lit by the day
// colour and reflecting the world's picture, and the drift that keeps it under the camera.

#include <GL/gl.h>

#include <array>

#include "presentation/draw_helpers.h"
#include "presentation/view.h"
#include "presentation/world/water.h"

void DrawWaterMesh(const TWaterField& w, float scaleX, float scaleY) {
  // Each strip's vertices and normals go in one array draw; the texture coordinates are
  // generated, so only those two arrays are read.
  constexpr int kStripVertices = 2 * 79;
  std::array<TVec3, kStripVertices> vertices, normals;
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(TVec3), vertices.data());
  glNormalPointer(GL_FLOAT, sizeof(TVec3), normals.data());
  const TColor4& c = w.Color;
  for (int i = 1; i <= 78; ++i) {
    const int32_t col = WrapWaterColumn(w.WrapCol + i);
    // The constant term of every channel comes from the red component.
    glColor4f(col * c.r / 80 * 0.1f + 0.1f * c.r, col * c.g / 80 * 0.2f + 0.1f * c.r,
              col * c.b / 80 * 0.3f + 0.1f * c.r, 1);
    for (int j = 1; j <= 79; ++j) {
      const int32_t row = WrapWaterRow(w.WrapRow + j);
      const TVec3& n1 = w.Normals(j, i);
      const TVec3& n2 = w.Normals(j, i + 1);
      normals[2 * j - 2] = n1;
      vertices[2 * j - 2] = {w.Grid(row, col)[0] * scaleX, w.Grid(row, col)[1] * scaleY,
                             0.5f * n1.y};
      normals[2 * j - 1] = n2;
      vertices[2 * j - 1] = {w.Grid(row, col + 1)[0] * scaleX, w.Grid(row, col + 1)[1] * scaleY,
                             0.5f * n2.y};
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, kStripVertices);
  }
  glPopClientAttrib();
  // The current normal as the last vertex left it.
  const TVec3& last = w.Normals(79, 79);
  glNormal3f(last.x, last.y, last.z);
}

namespace {

void PlaceWaterLights(TView& v) {
  TKVOGL_Light& l1 = v.Scene.Light1;
  TKVOGL_Light& l0 = v.Scene.Light0;
  l1.Position = {150, 150, -150, 1};
  l0.Position = {-90, 150, -90, 1};
  const TColor4 day = v.World().Params().DayColor;
  if (v.World().Params().WorldNumber == 6) {
    l1.Ambient = {0.5f, 0.5f, 0.5f, 1};
    l1.Diffuse = l1.Specular = {1, 1, 1, 1};
    l0.Ambient = {0, 0, 0, 1};
    l0.Diffuse = l0.Specular = {1, 1, 1, 1};
  } else {
    l1.Ambient = {0.5f * day.r, 0.5f * day.g, 0.5f * day.b, 1};
    l1.Diffuse = l1.Specular = day;
    l0.Ambient = {0, 0, 0, 1};
    l0.Diffuse = l0.Specular = day;
  }
  l1.ApplyLight();
  l0.ApplyLight();
}

} // namespace

void DrawWaterLayer(TView& v) {
  TWorld& w = v.World();
  const TColor4 day = w.Params().DayColor;
  v.WaterScaleX = 0.02185f;
  v.WaterScaleY = 0.0207f;
  PlaceWaterLights(v);

  glEnable(GL_BLEND);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_LIGHTING);
  glBlendFunc(GL_SRC_COLOR, GL_DST_COLOR);
  glDepthFunc(GL_LEQUAL);

  glPushMatrix();
  SetSphereMapping(true);
  glEnable(GL_COLOR_MATERIAL);
  // Sphere mapping exists for S and T only; R keeps its mode and a 2D texture ignores it.
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  glTranslatef(w.WaterDriftX, -0.1f, w.WaterDriftZ);

  // The thorn piece far below: its list leaves the material the water mesh is lit with.
  glPushMatrix();
  glTranslatef(0, -100, 0);
  CallModel(v.WorldModels[21]);
  glPopMatrix();

  glEnable(GL_RESCALE_NORMAL);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(v.Form.ReflectionTexture));
  glRotatef(90, 1, 0, 0);
  glColor4f(1, 1, 1, 1);
  glEnable(GL_COLOR_MATERIAL);
  v.Water.Color = {0.4f * day.r + 0.3f, 0.4f * day.g + 0.3f, 0.4f * day.b + 0.3f, 1};
  DrawWaterMesh(v.Water, v.WaterScaleX, v.WaterScaleY);

  glColor4f(1, 1, 1, 1);
  SetSphereMapping(false);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glDisable(GL_LIGHTING);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void UpdateWaterDrift(TView& v) {
  TWorld& w = v.World();
  const bool still = w.Params().StillWater != 0;
  if (!still) {
    w.WaterDriftX = static_cast<float>(w.WaterDriftX - 0.001);
    w.WaterDriftZ = static_cast<float>(w.WaterDriftZ - 0.0016);
  }
  if (w.World6 == 1) {
    w.WaterDriftX = static_cast<float>(w.WaterDriftX - 0.01);
    w.WaterDriftZ = static_cast<float>(w.WaterDriftZ - 0.016);
  }

  // Whole lattice steps toward the camera; the wrap offsets move the other way, so the drawn
  // pattern stays where it was.
  const double sx = 20.0 * v.WaterScaleX, sz = 20.0 * v.WaterScaleY;
  auto dx = [&] { return (w.CameraPos.x + 500 - 5.5) - (w.WaterDriftX + 500.0); };
  auto dz = [&] { return (w.CameraPos.z + 500 - 8.5) - (w.WaterDriftZ + 500.0); };
  for (int pass = 0; pass < 25; ++pass) {
    if (dx() > sx) {
      w.WaterDriftX = static_cast<float>(w.WaterDriftX + sx);
      --v.Water.WrapRow;
    }
    if (dx() < -sx) {
      w.WaterDriftX = static_cast<float>(w.WaterDriftX - sx);
      ++v.Water.WrapRow;
    }
    if (dz() > sz) {
      w.WaterDriftZ = static_cast<float>(w.WaterDriftZ + sz);
      --v.Water.WrapCol;
    }
    if (dz() < -sz) {
      w.WaterDriftZ = static_cast<float>(w.WaterDriftZ - sz);
      ++v.Water.WrapCol;
    }
  }

  if (!still) UpdateWater(v.Water, static_cast<float>(v.Form.LastLag / 1800.0 * 0.75));
}
