/*
 * Picks the cameras to draw with and turns a camera's transform and lens fields into matrices and
 * screen points. Both selectors ask the world afresh on each call, so no list is cached here.
 * Screen projection starts from viewMatrix but works out the lens scale itself.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

Camera* Camera::main(const World& world) {
  for (GameObject* o : world.findGameObjectsWithTag("MainCamera"))
    if (auto* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras(const World& world) {
  std::vector<Camera*> out = world.findObjectsOfType<Camera>();
  std::erase_if(out, [](Camera* c) { return !c->isActiveAndEnabled(); });
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Mat4 Camera::viewMatrix() const {
  Vec3 eye = transform().position();
  Quat r = transform().rotation();
  return Mat4::lookAt(eye, eye + r.rotate(Vec3::forward()), r.rotate(Vec3::up()));
}

Mat4 Camera::projectionMatrix(float aspect) const {
  float n = std::max(nearClipPlane, 1e-4f);
  // Keeps far beyond near so the depth range can't collapse: near 0.3 with far 0 gives 0.3003.
  float f = std::max(farClipPlane, n * 1.001f);
  return Mat4::perspective(std::clamp(fieldOfView, 1.0f, 179.0f), aspect > 0 ? aspect : 1, n, f);
}

Vec3 Camera::worldToScreenPoint(Vec3 world, Vec2 screenSize) const {
  Vec3 v = viewMatrix().transformPoint(world);
  float h = screenSize.y > 0 ? screenSize.y : 1;
  float aspect = (screenSize.x > 0 ? screenSize.x : 1) / h;
  float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  // A point level with the eye has no finite projection, so it lands mid-screen.
  if (std::fabs(v.z) < 1e-6f) return {screenSize.x * 0.5f, screenSize.y * 0.5f, v.z};
  // At 90 degrees on a 200 x 100 screen, v (1, 0, 2) gives nx 0.25, so x is 125.
  float nx = v.x / (v.z * t * aspect);
  float ny = v.y / (v.z * t);
  return {(nx + 1) * 0.5f * screenSize.x, (ny + 1) * 0.5f * screenSize.y, v.z};
}

}  // namespace engine
