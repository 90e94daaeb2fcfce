// Rays, ray-cast results and the ray from a camera through a screen point.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/engine/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 point(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;  // world units from the ray's origin
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
};

// Layer masks: bit n selects layer n.
constexpr std::uint32_t kAllLayers = 0xffffffffu;
constexpr int kIgnoreRaycastLayer = 2;
// Every layer but "ignore ray cast".
constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The ray from a perspective camera at `camera` (looking along its +Z) through a screen point
// in pixels, origin at the bottom left of a screen of `screenSize` pixels.
Ray screenPointToRay(const Transform& camera, float fovYDeg, Vec2 screenSize, Vec2 screenPoint);

}  // namespace engine
