/*
 * Describes the colliders, the rigidbody and the character controller to a type registry, so that
 * their data can be reached by string name. Plain values are bound as member pointers, while mesh
 * data goes through getter and setter lambdas because MeshCollider exposes it by methods. The
 * collider kinds name Collider as their base, which is registered ahead of them and supplies
 * center and isTrigger.
 */
#include "platform/physics/physics_types.h"

#include "platform/engine/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace engine {

void registerPhysicsTypes(TypeRegistry& registry) {
  registry.component<Collider>("Collider")
      .field("center", &Collider::center)
      .field("isTrigger", &Collider::isTrigger);
  registry.component<BoxCollider>("BoxCollider").base<Collider>().field("size", &BoxCollider::size);
  registry.component<SphereCollider>("SphereCollider")
      .base<Collider>()
      .field("radius", &SphereCollider::radius);
  registry.component<CapsuleCollider>("CapsuleCollider")
      .base<Collider>()
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);

  // The element type of the "boxes" property below, registered ahead of the MeshCollider that uses
  // it.
  registry.record<MeshCollider::SolidBox>("MeshBox")
      .field("center", &MeshCollider::SolidBox::center)
      .field("size", &MeshCollider::SolidBox::size)
      .field("rotation", &MeshCollider::SolidBox::rotation);
  registry.component<MeshCollider>("MeshCollider")
      .base<Collider>()
      .property<std::vector<float>>(
          "vertices", [](const MeshCollider& m) { return m.flatVertices(); },
          [](MeshCollider& m, const std::vector<float>& v) { m.setFlatVertices(v); })
      .property<std::vector<int>>(
          "indices", [](const MeshCollider& m) { return m.indices(); },
          [](MeshCollider& m, const std::vector<int>& i) { m.setIndices(i); })
      // Solid boxes: added as triangles and remembered as solid volumes.
      .property<std::vector<MeshCollider::SolidBox>>(
          "boxes", [](const MeshCollider& m) { return m.solidBoxes(); },
          [](MeshCollider& m, const std::vector<MeshCollider::SolidBox>& boxes) {
            // Each box is replayed through addBox instead of the list being assigned, so an empty
            // list changes nothing.
            for (auto& b : boxes) m.addBox(b.center, b.size, b.rotation);
          });

  registry.enumeration<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                                {"Impulse", ForceMode::Impulse},
                                                {"VelocityChange", ForceMode::VelocityChange},
                                                {"Acceleration", ForceMode::Acceleration}});
  // These are the component's own members, so a write does not reach Bullet at once.
  // PhysicsInternals::syncBody compares them with the values it last applied and passes on the
  // differences at the next sync. WakeUp is an operation rather than a value.
  registry.component<Rigidbody>("Rigidbody")
      .field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("freezeRotation", &Rigidbody::freezeRotation)
      .field("velocity", &Rigidbody::velocity)
      .field("angularVelocity", &Rigidbody::angularVelocity)
      .op("WakeUp", &Rigidbody::wakeUp);

  // The inherited isTrigger does not turn a controller into a trigger: syncCollider masks it out.
  registry.component<CharacterController>("CharacterController")
      .base<Collider>()
      .field("radius", &CharacterController::radius)
      .field("height", &CharacterController::height)
      .field("stepOffset", &CharacterController::stepOffset)
      .field("slopeLimit", &CharacterController::slopeLimit)
      .field("skinWidth", &CharacterController::skinWidth);
}

}  // namespace engine
