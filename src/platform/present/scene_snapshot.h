// What one camera's view of the scene draws: every visible mesh as an instance (model matrix,
// normal matrix, colour) grouped by mesh kind, the sun, the spot and point lights and the
// environment. Built on the CPU each frame, so it is testable without a window; the buffers
// are kept and refilled, so a steady frame allocates nothing.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace engine {

class World;

constexpr int kMeshKinds = 5;
constexpr int kMaxLocalLights = 8;

struct MeshInstance {
  float model[16];  // column major
  float normal[9];  // inverse transpose of the model's 3 x 3 part, column major
  Color color;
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
  Vec3 sunDirection{0, -1, 0};     // the way the light travels
  Color sunColor;                  // colour times intensity
  std::vector<LocalLight> lights;  // at most kMaxLocalLights, nearest the camera first
  Environment environment;

  void clear();
  size_t instanceCount() const;
  // Collects the scene as seen from `eye` (lights nearest to it win when there are many).
  void collect(const World& world, Vec3 eye);
};

// The normal matrix of a model matrix (inverse transpose of its 3 x 3 part).
void normalMatrix(const Mat4& model, float out[9]);

}  // namespace engine
