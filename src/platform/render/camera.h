// A perspective camera looking along its object's +Z. Cameras draw in depth order (lowest
// first); the scene's main camera is the enabled one on the active object tagged "MainCamera".
#pragma once

#include <vector>
#include "platform/engine/component.h"

#include "platform/engine/field_list.h"
#include "platform/engine/math.h"

namespace engine {

class World;

enum class CameraClear { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  HEIST_FIELDS(Camera);
  HEIST_FIELD(float, fieldOfView) = 60;  // vertical, degrees
  HEIST_FIELD(float, nearClipPlane) = 0.3f;
  HEIST_FIELD(float, farClipPlane) = 1000;
  HEIST_FIELD(float, depth) = 0;
  HEIST_FIELD(CameraClear, clearFlags) = CameraClear::Skybox;
  HEIST_FIELD(Color, backgroundColor){0.19f, 0.30f, 0.47f, 1};
  // The sky gradient of CameraClear::Skybox: zenith above, horizon at eye level.
  HEIST_FIELD(Color, skyTopColor){0.25f, 0.45f, 0.80f, 1};
  HEIST_FIELD(Color, skyHorizonColor){0.75f, 0.82f, 0.90f, 1};

  // The main camera, or null.
  static Camera* main(const World& world);
  // Enabled cameras on active objects, lowest depth first (ties keep creation order).
  static std::vector<Camera*> allCameras(const World& world);

  Mat4 viewMatrix() const;  // world to the camera's space (scale ignored)
  Mat4 projectionMatrix(float aspect) const;
  // A world point in screen pixels (origin bottom left); z is the distance along the view
  // axis, negative behind the camera.
  Vec3 worldToScreenPoint(Vec3 world, Vec2 screenSize) const;
};

}  // namespace engine
