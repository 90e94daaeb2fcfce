// Registers the physics components with the type registry.
#pragma once

namespace engine {

class TypeRegistry;

// Collider (base), BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, Rigidbody,
// CharacterController.
void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
