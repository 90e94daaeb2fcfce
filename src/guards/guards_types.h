// Registers the guards, alarm points, glass and obstacles with their fields and operations.
#pragma once

namespace engine {
class Settings;
class TypeRegistry;
}  // namespace engine

namespace heist {

void registerGuardsTypes(engine::TypeRegistry& registry);
// The settings that tune the guards' senses and the noises (guards.*, noise.*).
void declareGuardsSettings(engine::Settings& settings);

}  // namespace heist
