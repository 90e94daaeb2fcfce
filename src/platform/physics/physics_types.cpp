/*
 * Tells the type registry about the physics components, so code that works through the registry
 * can reach their fields by name. Each collider kind is tied to Collider as its base, and the mesh
 * collider adds accessors for data that goes through its own methods. It is one function that
 * keeps no state of its own.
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
  // Comes first because the collider kinds below name it as their base.
  registry.component<Collider>("Collider").fields();
  registry.component<BoxCollider>("BoxCollider").base<Collider>().fields();
  registry.component<SphereCollider>("SphereCollider").base<Collider>().fields();
  registry.component<CapsuleCollider>("CapsuleCollider").base<Collider>().fields();

  // The element type of the "boxes" property below, registered ahead of it.
  registry.record<MeshCollider::SolidBox>("MeshBox").fields();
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
            // Boxes go in one at a time through addBox with nothing cleared here first, so an
            // empty list changes nothing.
            for (auto& b : boxes) m.addBox(b.center, b.size, b.rotation);
          });

  registry.enumeration<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                                {"Impulse", ForceMode::Impulse},
                                                {"VelocityChange", ForceMode::VelocityChange},
                                                {"Acceleration", ForceMode::Acceleration}});
  registry.component<Rigidbody>("Rigidbody").fields().op("WakeUp", &Rigidbody::wakeUp);

  registry.component<CharacterController>("CharacterController").base<Collider>().fields();
}

}  // namespace engine
