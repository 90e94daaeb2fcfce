// What one camera's view of the scene draws: every visible mesh inside the view as an
// instance (model matrix, normal matrix, colour, the few lights that reach it) grouped by
// mesh kind, the sun, the spot and point lights that reach into the view and the
// environment. Built on the CPU each frame, so it is testable without a window; the buffers
// are kept and refilled, so a steady frame allocates nothing.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/math.h"
#include "platform/present/shadow_decals.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace engine {

class World;

constexpr int kMeshKinds = 8;
constexpr int kMaxLocalLights = 16;
constexpr int kLightsPerInstance = 4;

struct MeshInstance {
  float model[16];  // column major
  float normal[9];  // inverse transpose of the model's 3 x 3 part, column major
  Color color;
  // Indices into the snapshot's lights that shade this mesh, strongest first; -1 ends.
  float lights[kLightsPerInstance] = {-1, -1, -1, -1};
  // x: the surface picture (a Surface value), y: 1 / metres one repeat covers, z: the local
  // half height where the foot is darkened (0: not darkened; below 0: emissive, not lit), w: the
  // model's height scale.
  float surface[4] = {0, 1, 0, 1};
};

// The six planes of a view's frustum, pointing inwards (a x + b y + c z + d >= 0 inside).
struct ViewFrustum {
  float planes[6][4] = {};
  static ViewFrustum fromViewProjection(const Mat4& viewProj);
  bool seesSphere(Vec3 centre, float radius) const;
};

struct CollectOptions {
  const ViewFrustum* frustum = nullptr;  // null: everything is in view
  int lightsPerInstance = kLightsPerInstance;
};

struct LocalLight {
  LightType type = LightType::Spot;
  Vec3 position;
  Vec3 direction;
  Color color;  // colour times intensity
  float range = 10;
  float cosOuter = 0.5f, cosInner = 0.6f;
};

struct SceneSnapshot {
  std::array<std::vector<MeshInstance>, kMeshKinds> opaque;
  std::array<std::vector<MeshInstance>, kMeshKinds> transparent;  // alpha below 1
  bool hasSun = false;
  Vec3 sunDirection{0, -1, 0};  // the way the light travels
  Color sunColor;               // colour times intensity
  // At most kMaxLocalLights, nearest the camera first, only those reaching into the view.
  std::vector<LocalLight> lights;
  Environment environment;
  // The contact shadows inside the view.
  std::vector<ShadowDecal> shadows;

  void clear();
  size_t instanceCount() const;
  // Collects the scene as seen from `eye` (lights nearest to it win when there are many);
  // meshes and lights outside the frustum are left out, and each mesh keeps the lights
  // that reach its bounding sphere, the strongest there first.
  void collect(const World& world, Vec3 eye, const CollectOptions& options = {});
  size_t culledCount() const { return culled_; }

 private:
  void collectLights(const World& world, Vec3 eye, const ViewFrustum* frustum);
  void chooseLights(MeshInstance& inst, Vec3 centre, float radius, int most) const;
  size_t culled_ = 0;
  ShadowPlacer shadowPlacer_;
};

// The bounding sphere of a unit primitive under a model matrix.
void boundingSphere(MeshKind kind, const Mat4& model, Vec3& centre, float& radius);

// The normal matrix of a model matrix (inverse transpose of its 3 x 3 part).
void normalMatrix(const Mat4& model, float out[9]);

}  // namespace engine
