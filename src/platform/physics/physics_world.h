// The physics system: one Bullet world per engine World (world.system<PhysicsWorld>()).
//
// Each fixed step syncs colliders and bodies from their transforms, runs exactly one Bullet
// step of the fixed time, writes dynamic bodies back to their transforms, and then delivers
// trigger enter/exit and collision enter to every component of both objects, once per
// contact start and end. A collider that is disabled, deactivated or destroyed while in
// contact delivers its trigger exits at that moment.
//
// Queries see the colliders as they were synced: at the last fixed step or at the first query
// of the frame. Code that moves objects and queries again in the same frame calls
// syncTransforms() first.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/ray.h"

namespace engine {

class CharacterController;
class Rigidbody;
struct PhysicsInternals;

enum class TriggerQuery { UseGlobal, Ignore, Collide };

class PhysicsWorld : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void fixedStep(float dt) override;

  Vec3 gravity() const;
  void setGravity(Vec3 g);
  // Whether ray casts and overlaps hit trigger colliders when a query does not say.
  bool queriesHitTriggers = true;

  // The nearest hit along a ray of at most maxDistance (kInfinity allowed) against colliders
  // on the layers in layerMask; a collider exactly at maxDistance is hit.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                    std::uint32_t layerMask = kDefaultRaycastLayers,
                                    TriggerQuery triggers = TriggerQuery::UseGlobal);
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kInfinity,
                                    std::uint32_t layerMask = kDefaultRaycastLayers,
                                    TriggerQuery triggers = TriggerQuery::UseGlobal);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                     std::uint32_t layerMask = kDefaultRaycastLayers,
                                     TriggerQuery triggers = TriggerQuery::UseGlobal);
  // Colliders touching or inside a sphere, in the order they were enabled.
  std::vector<Collider*> overlapSphere(Vec3 center, float radius,
                                       std::uint32_t layerMask = kAllLayers,
                                       TriggerQuery triggers = TriggerQuery::UseGlobal);

  // The layer collision matrix (layers 0..31); everything collides by default.
  void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool getIgnoreLayerCollision(int layerA, int layerB) const;
  std::uint32_t collisionMask(int layer) const;

  // Pushes every collider's and kinematic body's transform into the physics world now.
  void syncTransforms();

  size_t colliderCount() const;
  size_t contactCount() const;  // trigger and collision pairs currently touching

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  friend struct PhysicsInternals;
  std::unique_ptr<PhysicsInternals> in_;
};

}  // namespace engine
