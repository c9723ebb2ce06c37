// The water mesh's vertices and strip colours, read back through the GL feedback buffer.

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "../view_fixture.h"
#include "presentation/world/water.h"

namespace {

struct TFedVertex {
  float x, y, z, r, g, b;
};

// Lattice units map one to one onto an orthographic view of -1000..1000 by -1000..1000, with
// depth -1..1; the relief becomes the window depth (1 - z) / 2.
class WaterMesh : public ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    if (HasFatalFailure()) return;
    InitWater(view->Water);
    // Each drawn normal carries its drawing position in its second component.
    for (int j = 0; j <= 80; ++j)
      for (int i = 0; i <= 80; ++i) view->Water.Normals(j, i) = {0, Code(j, i), 0};
    view->Water.Color = {0.5f, 1, 0.8f, 1};
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1000, 1000, -1000, 1000, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
  }

  static float Code(int j, int i) { return (j * 100 + i) / 10000.0f; }

  std::vector<TFedVertex> Feed() {
    std::vector<GLfloat> buffer(400000);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    DrawWaterMesh(view->Water, 1, 1);
    const GLint n = glRenderMode(GL_RENDER);
    std::vector<TFedVertex> out;
    for (GLint k = 0; k < n;) {
      EXPECT_EQ(buffer[k], GL_POLYGON_TOKEN);
      const int count = static_cast<int>(buffer[k + 1]);
      for (int c = 0; c < count; ++c) {
        const GLfloat* v = &buffer[k + 2 + 7 * c];
        out.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
      }
      k += 2 + 7 * count;
    }
    return out;
  }

  // The vertex drawn at position (j, i) from lattice entry (row, col), in the strip of column c.
  static bool Holds(const std::vector<TFedVertex>& fed, int j, int i, int row, int col, int c) {
    const float x = (20 * row - 800 + 1000) / 5.0f;
    const float y = (20 * col - 800 + 1000) * 0.15f;
    const float z = (1 - 0.5f * Code(j, i)) / 2;
    const float r = c * 0.5f / 80 * 0.1f + 0.05f;
    const float g = c * 1.0f / 80 * 0.2f + 0.05f;
    const float b = c * 0.8f / 80 * 0.3f + 0.05f;
    for (const TFedVertex& v : fed)
      if (std::fabs(v.x - x) < 1e-3f && std::fabs(v.y - y) < 1e-3f && std::fabs(v.z - z) < 1e-5f &&
          std::fabs(v.r - r) < 1e-5f && std::fabs(v.g - g) < 1e-5f && std::fabs(v.b - b) < 1e-5f)
        return true;
    return false;
  }
};

struct MeshCase {
  int32_t wrapRow, wrapCol;
};

void PrintTo(const MeshCase& c, std::ostream* os) {
  *os << "wrap row " << c.wrapRow << ", column " << c.wrapCol;
}

class MeshWraps : public WaterMesh, public ::testing::WithParamInterface<MeshCase> {};

} // namespace

// 78 strips of 79 vertex pairs; the lattice entries come from the wrapped (row, col), the
// normals from the drawing position (j, i), the tint from the wrapped column.
TEST_P(MeshWraps, VerticesFollowTheWrapOffsets) {
  const MeshCase c = GetParam();
  view->Water.WrapRow = c.wrapRow;
  view->Water.WrapCol = c.wrapCol;
  const std::vector<TFedVertex> fed = Feed();
  EXPECT_EQ(fed.size(), 78u * 156 * 3);
  for (auto [j, i] : {std::pair{1, 1}, {79, 1}, {1, 78}, {40, 30}, {79, 78}}) {
    const int row = WrapWaterRow(c.wrapRow + j), col = WrapWaterColumn(c.wrapCol + i);
    EXPECT_TRUE(Holds(fed, j, i, row, col, col)) << j << "," << i;
    EXPECT_TRUE(Holds(fed, j, i + 1, row, col + 1, col)) << j << "," << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, MeshWraps,
                         ::testing::Values(MeshCase{0, 0}, MeshCase{-3, 80}, MeshCase{77, -1},
                                           MeshCase{-1000, 1001}));
