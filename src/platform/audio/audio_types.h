// Registers the audio components with their fields and operations.
#pragma once

namespace engine {

class TypeRegistry;
void registerAudioTypes(TypeRegistry& registry);

}  // namespace engine
