// Registers the heist level's components: objectives, objective texts, the level controller,
// the win trigger and the countdown timer.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace heist {
void registerLevelTypes(engine::TypeRegistry& registry);
}
