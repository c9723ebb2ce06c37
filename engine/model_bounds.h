#pragma once
// The box around a model's vertices as its model list places them, for view-volume tests.

#include <array>
#include <vector>

#include "engine/model_pose.h"
#include "engine/render_mesh.h"

struct TModelBounds {
  bool Empty = true;
  std::array<double, 3> Low{}, High{};
};

TModelBounds BoundsOfCalls(const std::vector<TRenderMesh>& meshes,
                           const std::vector<TMeshCall>& calls);
