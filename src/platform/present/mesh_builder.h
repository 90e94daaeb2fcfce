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

// The curved primitives come at kMeshDetails levels, 0 the finest: a mesh seen small is drawn
// with fewer facets (a software rasteriser pays for every vertex and triangle, seen or not).
constexpr int kMeshDetails = 3;
bool hasDetails(MeshKind kind);
// How far a facet's middle lies inside the true outline at a detail, per unit of radius.
float detailFacetSag(int detail);
MeshData buildMesh(MeshKind kind, int detail = 0);
// The coarsest detail whose facets stay within kDetailSagPixels of the true outline for a mesh
// under `model` seen from `eye` in a view of `pixelsPerMetre` pixels a metre one metre away.
constexpr float kDetailSagPixels = 0.5f;
int meshDetail(MeshKind kind, const Mat4& model, Vec3 eye, float pixelsPerMetre);

}  // namespace engine
