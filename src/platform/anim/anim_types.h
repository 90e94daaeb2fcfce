// Registers the animation components (animator, particles, scene render settings).
#pragma once

namespace engine {

class TypeRegistry;
void registerAnimTypes(TypeRegistry& registry);

}  // namespace engine
