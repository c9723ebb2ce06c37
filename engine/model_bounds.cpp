/*
 * Grows one axis-aligned box over the vertices of every call, first moving them by the call's
 * matrix when it is placed. A mesh called twice counts at both places; without vertices the box
 * stays Empty.
 */
#include "engine/model_bounds.h"

#include <algorithm>

namespace {

void Include(TModelBounds& b, const std::array<double, 3>& p) {
  for (int k = 0; k < 3; ++k) {
    // The first point replaces the zero corners, which would otherwise pull the origin into the
    // box.
    b.Low[k] = b.Empty ? p[k] : std::min(b.Low[k], p[k]);
    b.High[k] = b.Empty ? p[k] : std::max(b.High[k], p[k]);
  }
  b.Empty = false;
}

} // namespace

TModelBounds BoundsOfCalls(const std::vector<TRenderMesh>& meshes,
                           const std::vector<TMeshCall>& calls) {
  TModelBounds b;
  for (const TMeshCall& call : calls) {
    const std::vector<float>& v = meshes[call.MeshIndex].Vertices;
    const TMatrix4& m = call.Matrix; // column-major, as glMultMatrixf reads it
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
      const double x = v[i], y = v[i + 1], z = v[i + 2];
      if (!call.Placed) {
        Include(b, {x, y, z});
        continue;
      }
      Include(b, {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                  m[2] * x + m[6] * y + m[10] * z + m[14]});
    }
  }
  return b;
}
