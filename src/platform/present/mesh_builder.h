// Triangle meshes of the primitives, in their own local space: a unit box and sphere (half
// size 0.5), a 10 x 10 plane facing up, a cylinder and a capsule of radius 0.5 and height 2.
// Each vertex is a position and an outward unit normal.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh_renderer.h"

namespace engine {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

MeshData buildMesh(MeshKind kind);

}  // namespace engine
