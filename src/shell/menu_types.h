// Registers the start-up screen, the main menu, the mission list and the career scene's
// mission switch, and declares the settings they read.
#pragma once

namespace engine {
class Settings;
class TypeRegistry;
}  // namespace engine

namespace heist {

inline constexpr const char* kMoreGamesSetting = "menu-more-games-address";

void registerMenuTypes(engine::TypeRegistry& registry);
void declareMenuSettings(engine::Settings& settings);

}  // namespace heist
